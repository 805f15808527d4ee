/*
 * Tests weapon and resource definitions from their JSON form to a weapon held by a character. Most
 * tests parse a small record in memory and query it by level, copy it or damage one field to see
 * the refusal. The tests on the fixture add assets, where a definition is loaded by folder and
 * equipped through the character's weapon handlers. The last test reads the shipped catalogue, so
 * changing those assets can make it fail without any change in code.
 */
#include "../../GameTest.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Templates.h"
#include "framework/character/Character.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Characters/Inventories/ResourceItem.h"
#include "game/Characters/Inventories/WeaponItem.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using nlohmann::json;

json WeaponJson(const std::string& id, json levels) {
  return {{"WeaponId", id},
          {"WeaponType", "LightShooting"},
          {"AmmoId", "a"},
          {"EquippableWeapon", "weapons/" + id},
          {"_levels", std::move(levels)}};
}
json Level(int lo, int hi, int ammo, float crit, int cost) {
  return {{"DamageMinMax", {lo, hi}}, {"Ammo", ammo}, {"CritChance", crit}, {"CostForNextLevel", cost}};
}
WeaponItem Parse(const json& j, const std::string& name) {
  WeaponItem w;
  std::string error;
  // A refused record fails the test but doesn't stop it, so the caller goes on with whatever was
  // filled in until then.
  EXPECT_TRUE(WeaponItem::FromAsset(j, name, w, error)) << error;
  return w;
}

class ItemDefinitionsTest : public GameTest {
protected:
  /// A character with handlers of the given ids; the weapon template "weapons/T" exists.
  Character* BuildCharacter(std::initializer_list<int> handlerIds) {
    UseTempAssets();
    PutAsset("templates/weapons/T", {{"name", "T"}, {"components", {{{"type", "Weapon"}}}}});
    json children = json::array();
    int i = 0;
    // The children are named H0, H1 and so on in list order, not by id, because two handlers may
    // share an id. Handler(i) relies on these names when it looks for "Hero/H" plus the index.
    for (int id : handlerIds)
      children.push_back(
          {{"name", "H" + std::to_string(i++)}, {"components", {{{"type", "WeaponHandler"}, {"HandleWeaponID", id}}}}});
    return Build(json{{"name", "Hero"}, {"components", {{{"type", "Character"}}}}, {"children", children}})
        ->Get<Character>();
  }
  WeaponHandler* Handler(int i) { return GetScene().Find("Hero/H" + std::to_string(i))->Get<WeaponHandler>(); }
};
} // namespace

TEST(WeaponItem, LevelLookupClampsAboveTheLastLevel) {
  WeaponItem w = Parse(WeaponJson("W", {Level(2, 4, 10, 5, 100), Level(5, 8, 15, 7, 200)}), "W");
  struct Case {
    int level;
    glm::ivec2 damage;
    int capacity;
    float crit;
    int cost;
    bool last;
  };
  // Levels count from 1. Level 7 takes the second and last entry and counts as last, while 0 and
  // -3 take the first, so no level reads outside the table.
  for (Case c :
       {Case{1, {2, 4}, 10, 5, 100, false}, Case{2, {5, 8}, 15, 7, 200, true}, Case{7, {5, 8}, 15, 7, 200, true},
        Case{0, {2, 4}, 10, 5, 100, false}, Case{-3, {2, 4}, 10, 5, 100, false}}) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(w.GetDamageByLevel(c.level), c.damage);
    EXPECT_EQ(w.GetCapacityByLevel(c.level), c.capacity);
    EXPECT_FLOAT_EQ(w.GetCritChanceByLevel(c.level), c.crit);
    EXPECT_EQ(w.GetCostByLevel(c.level), c.cost);
    EXPECT_EQ(w.IsLastLevel(c.level), c.last);
  }
}

TEST(WeaponItem, AMissingLevelRecordAnswersTheFallbacks) {
  // The null keeps its place in the table, so the third record is still level 3. Level 2 then
  // answers with fallbacks: damage 1 to 1, capacity -1, no crit chance and no cost. A caller has
  // to be ready for the negative capacity.
  WeaponItem w = Parse(WeaponJson("W", {Level(2, 4, 10, 5, 100), nullptr, Level(9, 9, 1, 1, 1)}), "W");
  EXPECT_EQ(w.GetDamageByLevel(2), glm::ivec2(1, 1));
  EXPECT_EQ(w.GetCapacityByLevel(2), -1);
  EXPECT_FLOAT_EQ(w.GetCritChanceByLevel(2), 0);
  EXPECT_EQ(w.GetCostByLevel(2), 0);
  EXPECT_FALSE(w.IsLastLevel(2));
  EXPECT_TRUE(w.IsLastLevel(3));
}

TEST(WeaponItem, AmmunitionAndNullness) {
  WeaponItem w = Parse(WeaponJson("W", {Level(1, 1, 1, 0, 0)}), "W");
  EXPECT_TRUE(w.IsAmmoBased());
  w.AmmoId = "";
  EXPECT_FALSE(w.IsAmmoBased());
  EXPECT_FALSE(WeaponItem::IsNull(&w));
  EXPECT_TRUE(WeaponItem::IsNull(nullptr));
  w.WeaponId.clear();
  // An item counts as null without its id, even when the object exists, so a check of the pointer
  // alone isn't enough.
  EXPECT_TRUE(WeaponItem::IsNull(&w));
}

TEST(WeaponItem, CopyIsIndependentAndKeepsTheAssetName) {
  WeaponItem w = Parse(WeaponJson("W", {Level(1, 2, 3, 4, 5)}), "W");
  auto copy = w.Copy();
  EXPECT_EQ(copy->AssetName(), "W");
  EXPECT_EQ(copy->Levels(), w.Levels());
  // The change goes to the copy and the source is read afterwards. Loaded definitions serve as
  // patterns, so an amount or a name set on a carried item may not show up in them.
  copy->ItemName = "changed";
  EXPECT_TRUE(w.ItemName.empty());

  ResourceItem r;
  std::string error;
  ASSERT_TRUE(ResourceItem::FromAsset({{"ResourceId", "Scrap"}, {"ItemType", "Scrap"}}, "Scrap", r, error));
  auto rc = r.Copy();
  rc->Quantity = 9;
  EXPECT_EQ(r.Quantity, 0);
  EXPECT_EQ(rc->AssetName(), "Scrap");
}

TEST(WeaponItem, MalformedDefinitionsAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    json j;
    const char* reason;
  };
  // The two helpers change a single field of this valid record, so a refusal can be put down to
  // that field.
  json good = WeaponJson("W", {Level(1, 2, 3, 4, 5)});
  auto without = [&](const char* key) {
    json j = good;
    j.erase(key);
    return j;
  };
  auto with = [&](const char* key, json v) {
    json j = good;
    j[key] = std::move(v);
    return j;
  };
  // The reason is a part of the expected message, so the wording around it may change as long as
  // the field or level is named. Levels are numbered from 1 there: the second table entry, with
  // damage from 9 down to 3, is reported as "level 2".
  const Case cases[] = {
      {"no id", without("WeaponId"), "WeaponId"},
      {"id is not the asset name", with("WeaponId", "Other"), "asset name"},
      {"no type", without("WeaponType"), "WeaponType"},
      {"unknown type", with("WeaponType", "Heavy"), "WeaponType"},
      {"no template", without("EquippableWeapon"), "EquippableWeapon"},
      {"template leaves the assets", with("EquippableWeapon", "../secrets"), "EquippableWeapon"},
      {"no levels", without("_levels"), "_levels"},
      {"empty levels", with("_levels", json::array()), "_levels"},
      {"level without damage", with("_levels", {{{"Ammo", 1}, {"CritChance", 1}, {"CostForNextLevel", 1}}}), "level 1"},
      {"damage upside down", with("_levels", {Level(1, 1, 1, 1, 1), Level(9, 3, 1, 1, 1)}), "level 2"},
      {"crit over 100", with("_levels", {Level(1, 1, 1, 150, 1)}), "CritChance"},
      {"cost as text", with("UnlockCost", "500"), "UnlockCost"},
      {"not an object", json::array(), "object"},
  };
  for (const Case& c : cases) {
    WeaponItem w;
    std::string error;
    EXPECT_FALSE(WeaponItem::FromAsset(c.j, "W", w, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ResourceItem, MalformedDefinitionsAreRefused) {
  // In turn: no id, no type, a type number that is refused, an id that isn't text, and an amount
  // given as text. The amount is optional, but it must be a number when present.
  for (const json& j :
       {json{{"ItemType", "Food"}}, json{{"ResourceId", "X"}}, json{{"ResourceId", "X"}, {"ItemType", 9}},
        json{{"ResourceId", 5}, {"ItemType", 1}}, json{{"ResourceId", "X"}, {"ItemType", 1}, {"Quantity", "1"}}}) {
    ResourceItem r;
    std::string error;
    EXPECT_FALSE(ResourceItem::FromAsset(j, "X", r, error)) << j.dump();
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(ItemDefinitionsTest, ABadAssetIsReportedWithItsFileName) {
  UseTempAssets();
  // An empty level table makes this definition invalid. The folder load leaves it out, still
  // returns the valid neighbour, and logs the path so that the asset can be found.
  PutAsset("Items/Weapons/Broken", WeaponJson("Broken", json::array()));
  PutAsset("Items/Weapons/Fine", WeaponJson("Fine", {Level(1, 1, 1, 1, 1)}));
  auto all = Assets::LoadAll<WeaponItem>("Items/Weapons/");
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0]->WeaponId, "Fine");
  EXPECT_EQ(log->Count(LogLevel::Error, "Items/Weapons/Broken.json"), 1);
}

TEST_F(ItemDefinitionsTest, EquipUsesTheLastHandlerWithTheWeaponsId) {
  // H0 and H2 both match the weapon's handler id and H1 doesn't. The weapon goes to H2, the last
  // match, and the first match must stay empty.
  Character* c = BuildCharacter({1, 2, 1});
  WeaponItem w = Parse(WeaponJson("W", {Level(1, 1, 1, 1, 1)}), "W");
  // The template is called T while the item is called W. The held weapon reports "W", so its id is
  // taken from the item and not from the template.
  w.EquippableWeapon = "weapons/T";
  EXPECT_TRUE(w.Equip(c));
  EXPECT_EQ(Handler(0)->CurrentWeapon(), nullptr);
  EXPECT_EQ(Handler(1)->CurrentWeapon(), nullptr);
  ASSERT_NE(Handler(2)->CurrentWeapon(), nullptr);
  EXPECT_EQ(Handler(2)->CurrentWeapon()->WeaponID, "W");

  EXPECT_TRUE(w.UnEquip(c));
  EXPECT_EQ(Handler(2)->CurrentWeapon(), nullptr);
  // Taking off a weapon without a character reports failure, whereas equipping without one reports
  // success, as the next test shows.
  EXPECT_FALSE(w.UnEquip(nullptr));
}

TEST_F(ItemDefinitionsTest, EquipWithoutAMatchingHandlerEquipsNothingButSucceeds) {
  Character* c = BuildCharacter({2});
  WeaponItem w = Parse(WeaponJson("W", {Level(1, 1, 1, 1, 1)}), "W");
  w.EquippableWeapon = "weapons/T";
  // A true result doesn't mean that the character holds the weapon. Callers that need to know must
  // look at the handler.
  EXPECT_TRUE(w.Equip(c));
  EXPECT_EQ(Handler(0)->CurrentWeapon(), nullptr);
  EXPECT_TRUE(w.Equip(nullptr));
}

TEST_F(ItemDefinitionsTest, ShippedItemsLoadAndTheirWeaponsCanBeHeld) {
  // No temporary assets are set up here, so these are the shipped ones. They arrive sorted by
  // character code, which puts "SMG" before "Shotgun" because capital letters come before small
  // ones.
  auto weapons = Assets::LoadAll<WeaponItem>("Items/Weapons/");
  std::vector<std::string> ids;
  for (const auto& w : weapons) ids.push_back(w->WeaponId);
  EXPECT_EQ(ids, (std::vector<std::string>{"Axe", "Club", "Machete", "Pistol_Eagle", "Revolver", "SMG", "Shotgun"}));
  Character* hero =
      Build(R"({"name": "Hero", "components": [{"type": "Character"}, {"type": "WeaponHandler"}]})")->Get<Character>();
  for (const auto& w : weapons) {
    SCOPED_TRACE(w->WeaponId);
    EXPECT_GE(w->Levels().size(), 5u);
    EXPECT_LE(w->Levels().size(), 10u);
    EXPECT_EQ(w->IsAmmoBased(), w->WeaponType == WeaponType::LightShooting);
    // The same hero takes one weapon after another, so this also checks that a new weapon replaces
    // the one already held.
    w->Copy()->Equip(hero);
    Weapon* held = hero->Object().Get<WeaponHandler>()->CurrentWeapon();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->WeaponID, w->WeaponId);
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);

  auto resources = Assets::LoadAll<ResourceItem>("Items/Resources/");
  ASSERT_EQ(resources.size(), 3u);
  // Three definitions and a set of three kinds together mean that each kind has exactly one
  // definition.
  std::set<PikableItemsType> kinds;
  for (const auto& r : resources) kinds.insert(r->ItemType);
  EXPECT_EQ(kinds,
            (std::set<PikableItemsType>{PikableItemsType::Scrap, PikableItemsType::Pharma, PikableItemsType::Food}));
}
