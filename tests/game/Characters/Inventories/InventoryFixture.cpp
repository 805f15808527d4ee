/*
 * Turns bus traffic into short strings and builds the temporary catalogue that the inventory tests
 * run against. A recorder joins three buses when constructed and leaves them when destroyed, so it
 * hears what is raised during its lifetime, and its two vectors grow in step, one entry per event.
 * The weapon and resource assets are written before a test builds its inventory, and the saved
 * JSON is read back afterwards for comparison.
 */
#include "InventoryFixture.h"

#include <algorithm>

namespace game {

BusLog::BusLog() {
  EventBus<GameEvent>::Add(this);
  EventBus<ResourcesInventoryEvent>::Add(this);
  EventBus<WeaponInventoryEvent>::Add(this);
}

BusLog::~BusLog() {
  EventBus<GameEvent>::Remove(this);
  EventBus<ResourcesInventoryEvent>::Remove(this);
  EventBus<WeaponInventoryEvent>::Remove(this);
}

// A null goes into `sources` so that an index found in `seen` can be used on `sources` too.
void BusLog::OnEvent(const GameEvent& e) {
  seen.emplace_back(e.EventName);
  sources.push_back(nullptr);
}

void BusLog::OnEvent(const ResourcesInventoryEvent& e) {
  seen.push_back("Res:" + std::to_string(static_cast<int>(e.InventoryEventType)));
  sources.push_back(nullptr);
}

void BusLog::OnEvent(const WeaponInventoryEvent& e) {
  seen.push_back("Weap:" + std::to_string(static_cast<int>(e.InventoryEventType)));
  sources.push_back(e.WeaponInventory);
}

int BusLog::Count(const std::string& s) const { return static_cast<int>(std::count(seen.begin(), seen.end(), s)); }

int BusLog::IndexOf(const std::string& s) const {
  auto it = std::find(seen.begin(), seen.end(), s);
  return it == seen.end() ? -1 : static_cast<int>(it - seen.begin());
}

nlohmann::json InventoryTest::Level(int lo, int hi, int ammo, float crit) {
  return {{"DamageMinMax", {lo, hi}}, {"Ammo", ammo}, {"CritChance", crit}, {"CostForNextLevel", 100}};
}

void InventoryTest::PutWeapon(const std::string& id, const char* type, int order, const std::string& ammo,
                              nlohmann::json levels) {
  PutAsset("Items/Weapons/" + id, {{"WeaponId", id},
                                   {"WeaponType", type},
                                   {"WorkbanchListOrder", order},
                                   {"AmmoId", ammo},
                                   {"EquippableWeapon", "weapons/" + id},
                                   {"_levels", std::move(levels)}});
  // The template sits at the path that EquippableWeapon names, so an equipped item finds something
  // to build.
  PutAsset("templates/weapons/" + id, {{"name", id}, {"components", {{{"type", "Weapon"}}}}});
}

void InventoryTest::SetUp() {
  GameTest::SetUp();
  UseTempAssets();
  // Bat is written before Knife although its order is higher, so a default choice of Knife shows
  // that WorkbanchListOrder decides.
  PutWeapon("Bat", "Melee", 2, "", {Level(4, 6, 0)});
  PutWeapon("Knife", "Melee", 1, "", {Level(3, 5, 0)});
  PutWeapon("Gun", "LightShooting", 3, "g", {Level(3, 5, 10), Level(6, 9, 15)});
  PutWeapon("Rifle", "LightShooting", 5, "r", {Level(8, 12, 30)});
  PutWeapon("Sidearm", "LightShooting", 3, "s", {Level(2, 3, 12)});
  const char* kinds[] = {"Scrap", "Pharma", "Food"};
  for (const char* k : kinds) PutAsset(std::string("Items/Resources/") + k, {{"ResourceId", k}, {"ItemType", k}});
}

Inventory* InventoryTest::MakeInventory(const std::string& name, bool persistent) {
  return Build(nlohmann::json{{"name", name}, {"components", {{{"type", "Inventory"}, {"Persistent", persistent}}}}})
      ->Get<Inventory>();
}

// The parse throws on text that isn't JSON, so step time past the delayed write before calling
// this.
nlohmann::json InventoryTest::InventoryFile(const std::string& name) const {
  return nlohmann::json::parse(ReadSave(name + ".inventory"));
}

} // namespace game
