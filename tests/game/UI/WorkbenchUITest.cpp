/*
 * Drives the workbench screen against a small weapon catalogue written for the tests, so that
 * prices, levels and list order are known numbers. SetUp swaps the catalogue in, and Open then
 * starts the world, sets the tutorial stage, the unlocked weapons and the wallet, and shows the
 * screen. Tests find a row by weapon id, click its buttons and compare the row's labels with the
 * caps, PlayerData, the equipped weapons and the analytics events. Purchases are guarded against
 * double taps, so tests that buy twice on purpose step time between the clicks.
 */
#include "game/UI/WorkbenchUI.h"

#include "../Managers/DayFixture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiScroll.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/WorkBenchItemUI.h"

#include <filesystem>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The cost is stored on the level being left: the first entry's cost is what going from level 1 to
// level 2 takes.
nlohmann::json Level(int min, int max, int ammo, int cost) {
  return {{"DamageMinMax", {min, max}}, {"Ammo", ammo}, {"CritChance", 5}, {"CostForNextLevel", cost}};
}

// Builds a weapon definition whose name, icon and ammo id all derive from `id`, so expected texts
// can be written by hand: Gun gives "Gun name", "GunIcon" and "GunAmmo". Only firearms get an ammo
// id, and the equippable templates are taken from the game's own assets.
nlohmann::json Weapon(const std::string& id, const std::string& type, int order, int unlock,
                      std::initializer_list<nlohmann::json> levels) {
  const bool firearm = type == "LightShooting";
  return {{"WorkbanchListOrder", order},
          {"WeaponId", id},
          {"AmmoId", firearm ? id + "Ammo" : ""},
          {"ItemName", id + " name"},
          {"Icon", id + "Icon"},
          {"EquippableWeapon", firearm ? "weapons/Pistol_Eagle" : "weapons/Club"},
          {"WeaponType", type},
          {"UnlockCost", unlock},
          {"_levels", nlohmann::json::array_t(levels)}};
}

// The exact label text, markup included; Upgrade differs only in its first word.
std::string Unlock(int price) {
  return "Unlock <sprite name=\"IconCoin\"><size=125%><color=#FFE900>" + std::to_string(price) + "</color>";
}
std::string Upgrade(int price) {
  return "Upgrade <sprite name=\"IconCoin\"><size=125%><color=#FFE900>" + std::to_string(price) + "</color>";
}

// The game's own assets with a small catalogue of weapons in place of the real one: Gun and Rifle
// are firearms, Bat and Pipe melee weapons of the same list order; Broken and Priceless are bad.
class WorkbenchUITest : public DayTest {
protected:
  void SetUp() override {
    DayTest::SetUp();
    // The real root must be read before UseTempAssets, because Assets::Root() names the temporary
    // folder afterwards and serves as the target of the copy.
    const std::filesystem::path real = Assets::Root();
    UseTempAssets();
    std::filesystem::copy(real, Assets::Root(), std::filesystem::copy_options::recursive);
    // The shipped weapons go, so that the list holds only the definitions put in below.
    std::filesystem::remove_all(Assets::Root() / "Items/Weapons");
    PutAsset("Items/Weapons/Bat",
             Weapon("Bat", "Melee", 3, 0, {Level(5, 8, 0, 100), Level(7, 10, 0, 200), Level(9, 12, 0, 40)}));
    PutAsset("Items/Weapons/Gun", Weapon("Gun", "LightShooting", 1, 0, {Level(4, 6, 12, 150), Level(5, 7, 16, 0)}));
    PutAsset("Items/Weapons/Pipe", Weapon("Pipe", "Melee", 3, 300, {Level(6, 9, 0, 120), Level(8, 11, 0, 0)}));
    PutAsset("Items/Weapons/Rifle", Weapon("Rifle", "LightShooting", 5, 500, {Level(9, 12, 20, 0)}));
    // Bad through its negative unlock cost. Its valid list order of 2 would place it among the
    // others if it were accepted.
    PutAsset("Items/Weapons/Broken", Weapon("Broken", "Melee", 2, -5, {Level(1, 2, 0, 10)}));
    auto noPrice = Weapon("Priceless", "Melee", 2, 10, {Level(1, 2, 0, 10)});
    // Bad because a level lacks its price altogether, as opposed to storing 0 as Gun's last level
    // does.
    noPrice["_levels"][0].erase("CostForNextLevel");
    PutAsset("Items/Weapons/Priceless", noPrice);
  }

  // Leaves the wallet at exactly `caps` by adding the difference, which may be negative.
  // Everything is set before ShowView so that the first fill of the rows already sees it. The
  // default stage 5 lies past the workbench tutorial, which the tests play at stage 3.
  void Open(int caps, int stage = 5) {
    StartWorld();
    PlayerData::Instance().TutorialStage = stage;
    PlayerData::Instance().UnclockedWeapons = {"Bat", "Gun"};
    inventory->AddBottleCaps(caps - inventory->CurrentBottleCaps());
    SceneObject* obj = Build(R"({"template": "ui/screens/Workbench", "name": "Bench"})", GetScene().Find("Canvas"));
    ASSERT_NE(obj, nullptr);
    bench = obj->Get<WorkbenchUI>();
    bench->ShowView(true);
  }

  // Finds a row by its weapon, not by its place in the list; null when no shown row has that id,
  // so tests assert on it before use or rely on the weapon being listed.
  WorkBenchItemUI* Row(const std::string& id) const {
    for (WorkBenchItemUI* r : bench->ShownRows())
      if (r->CurrentWeapon()->WeaponId == id) return r;
    return nullptr;
  }
  static SceneObject* Part(WorkBenchItemUI* row, const std::string& path) { return row->Object().FindPath(path); }
  static std::string Text(WorkBenchItemUI* row, const std::string& path) {
    return Part(row, path)->Get<UiLabel>()->Text();
  }
  static bool Active(WorkBenchItemUI* row, const std::string& path) { return Part(row, path)->ActiveSelf(); }
  static UiButton* Button(WorkBenchItemUI* row, const std::string& path) { return Part(row, path)->Get<UiButton>(); }
  /// Active children of the list, as "Header:<text>" or the row's weapon id.
  std::vector<std::string> ListOrder() const {
    std::vector<std::string> out;
    // Headers and rows are siblings under one content object. Inactive children are skipped as not
    // shown, and whatever has no WorkBenchItemUI is taken for a header and must carry a UiLabel.
    for (const auto& child : GetSceneConst().Find("Canvas/Bench/List/Content")->Children()) {
      if (!child->ActiveSelf()) continue;
      if (auto* row = child->Get<WorkBenchItemUI>())
        out.push_back(row->CurrentWeapon()->WeaponId);
      else
        out.push_back("Header:" + child->Get<UiLabel>()->Text());
    }
    return out;
  }
  // Lets the const ListOrder reach the scene.
  Scene& GetSceneConst() const { return world->GetScene(); }

  WorkbenchUI* bench = nullptr;
};
} // namespace

TEST_F(WorkbenchUITest, TheListGroupsWeaponsUnderTypeHeadersInListOrderAndLeavesBadDefinitionsOut) {
  Open(0);
  // Type comes before list order: Rifle (5) stands ahead of Bat (3) because firearms are listed
  // first. Bat and Pipe share order 3, and Bat is expected first.
  EXPECT_EQ(ListOrder(), (std::vector<std::string>{"Header:Firearm", "Gun", "Rifle", "Header:Melee", "Bat", "Pipe"}));
  EXPECT_EQ(log->Count(LogLevel::Error), 2) << "one line for each bad definition";
  for (const char* file : {"Broken", "Priceless"}) EXPECT_EQ(log->Count(LogLevel::Error, file), 1) << file;
  // A value outside the known types gets a fallback text.
  EXPECT_EQ(WorkbenchUI::GetWeaponTypeString(static_cast<WeaponType>(7)), "Default");
}

TEST_F(WorkbenchUITest, RowsShowLevelDamageMagazinePricesAndTheEquippedMarks) {
  Open(0);
  WorkBenchItemUI* gun = Row("Gun");
  WorkBenchItemUI* bat = Row("Bat");
  WorkBenchItemUI* pipe = Row("Pipe");
  ASSERT_TRUE(gun && bat && pipe);
  EXPECT_EQ(Text(gun, "Name"), "Gun name");
  EXPECT_EQ(Text(gun, "Level"), "<size=80%>Lvl</size> 1");
  EXPECT_EQ(Text(gun, "Damage"), "<size=50%>DMG:</size> <color=#FFB11F>4-6");
  EXPECT_EQ(Text(gun, "Capacity"), "<size=50%>CAP:</size> <color=#1CD4FF>12");
  EXPECT_TRUE(Active(gun, "Capacity"));
  EXPECT_FALSE(Active(bat, "Capacity")) << "a melee weapon has no magazine";
  EXPECT_EQ(Text(bat, "UpgradeButton/Label"), Upgrade(100));
  // One weapon of each type is equipped at the start, so both unlocked weapons carry the marks at
  // once.
  for (WorkBenchItemUI* equipped : {gun, bat}) {
    EXPECT_TRUE(equipped->Equipped());
    EXPECT_TRUE(Active(equipped, "EquippedBackground") && Active(equipped, "EquippedLabel") &&
                Active(equipped, "IconButton/EquippedWeaponBackground"));
    EXPECT_TRUE(Active(equipped, "IconButton") && Active(equipped, "UpgradeButton"));
    EXPECT_FALSE(Active(equipped, "UnlockButton"));
  }
  // Locked: only name, icon and the unlock price.
  EXPECT_EQ(Text(pipe, "UnlockButton/Label"), Unlock(300));
  for (const char* hidden : {"Level", "Damage", "Capacity", "IconButton", "UpgradeButton", "EquippedLabel"})
    EXPECT_FALSE(Active(pipe, hidden)) << hidden;
  EXPECT_TRUE(Active(pipe, "UnlockButton"));
  EXPECT_EQ(Part(pipe, "Icon")->Get<UiImage>()->Sprite, "PipeIcon");
}

TEST_F(WorkbenchUITest, LockObjectsAndButtonsFollowWhetherThePriceCanBePaid) {
  struct Case {
    int caps;
    bool upgradeLocked, unlockLocked;
  };
  // Bat's next level costs 100, Pipe's unlock 300.
  for (const Case c : {Case{99, true, true}, Case{100, false, true}, Case{299, false, true}, Case{300, false, false}}) {
    SCOPED_TRACE(c.caps);
    Open(c.caps);
    WorkBenchItemUI* bat = Row("Bat");
    WorkBenchItemUI* pipe = Row("Pipe");
    EXPECT_EQ(Active(bat, "UpgradeButton/Lock"), c.upgradeLocked);
    EXPECT_EQ(Button(bat, "UpgradeButton")->Interactable, !c.upgradeLocked);
    EXPECT_EQ(Active(pipe, "UnlockButton/Lock"), c.unlockLocked);
    EXPECT_EQ(Button(pipe, "UnlockButton")->Interactable, !c.unlockLocked);
    // The old bench is taken down, with a frame stepped, before the next round builds another
    // under the same name.
    bench->Object().SetActive(false);
    Destroy(&bench->Object());
    StepFrames(1);
  }
}

// Follows Bat through all three of its levels: 1000 caps less 100 leaves 900, less 200 leaves 700.
// Taking 670 more leaves 30, below the 40 stored on the last level.
TEST_F(WorkbenchUITest, UpgradingPaysTheNextLevelOnceAndReportsIt) {
  Open(1000);
  WorkBenchItemUI* bat = Row("Bat");
  ASSERT_TRUE(Button(bat, "UpgradeButton")->Click());
  Button(bat, "UpgradeButton")->Click(); // a second tap in the same frame buys nothing
  EXPECT_EQ(inventory->CurrentBottleCaps(), 900);
  EXPECT_EQ(PlayerData::Instance().GetWeaponInfo("Bat").Level, 2);
  EXPECT_EQ(Text(bat, "Level"), "<size=80%>Lvl</size> 2");
  EXPECT_EQ(Text(bat, "UpgradeButton/Label"), Upgrade(200));
  auto events = analytics->Named("upgrade_weapon");
  ASSERT_EQ(events.size(), 1u);
  // The event carries the weapon id in lower case, the level reached and the price paid, not the
  // price of the level after it.
  const AnalyticsParams expected{{"day", 1},
                                 {"upgrade_name", std::string("bat")},
                                 {"upgrade_level", 2},
                                 {"upgrade_currency", std::string("soft")},
                                 {"upgrade_value", 100}};
  EXPECT_EQ(events[0].params, expected);

  // A tap a few frames later is still part of the same double tap.
  StepFrames(3);
  // The click itself is accepted, yet nothing is paid: the double-tap guard sits behind the
  // button, so the return value of Click does not prove a purchase.
  ASSERT_TRUE(Button(bat, "UpgradeButton")->Click());
  EXPECT_EQ(inventory->CurrentBottleCaps(), 900);
  // A deliberate second tap buys the next level; the last one shows MAX, no upgrade button, and
  // its own price.
  StepSeconds(0.25f);
  ASSERT_TRUE(Button(bat, "UpgradeButton")->Click());
  EXPECT_EQ(inventory->CurrentBottleCaps(), 700);
  EXPECT_EQ(Text(bat, "Level"), "<size=80%>Lvl</size> MAX");
  EXPECT_FALSE(Active(bat, "UpgradeButton"));
  // ActiveSelf is the label's own flag. It stays set although the parent button is hidden, so the
  // text and lock below it can still be checked.
  EXPECT_TRUE(Active(bat, "UpgradeButton/Label"));
  EXPECT_EQ(Text(bat, "UpgradeButton/Label"), Upgrade(40));
  EXPECT_FALSE(Active(bat, "UpgradeButton/Lock"));
  // No ShowView follows: the row has to react to the change of the wallet by itself.
  inventory->AddBottleCaps(-670);
  EXPECT_TRUE(Active(bat, "UpgradeButton/Lock")) << "30 caps cannot pay the 40 the last level stores";
  EXPECT_EQ(PlayerData::Instance().GetWeaponInfo("Bat").Level, 3);
}

TEST_F(WorkbenchUITest, UnlockingPaysOnceLeavesTheWeaponUnequippedAndTheIconSwapsTheEquippedOne) {
  Open(1000);
  WorkBenchItemUI* pipe = Row("Pipe");
  ASSERT_TRUE(Button(pipe, "UnlockButton")->Click());
  // Calls the handler directly, past the button. This call falls in the same frame as the click;
  // the one after half a second is clear of the double-tap time and must be refused because Pipe
  // is already unlocked. An unknown id must change nothing either, so 1000 - 300 = 700 caps
  // remain.
  bench->OnUnlockClick("Pipe");
  StepSeconds(0.5f);
  bench->OnUnlockClick("Pipe");
  bench->OnUnlockClick("NoSuchWeapon");
  EXPECT_EQ(inventory->CurrentBottleCaps(), 700);
  const auto& unlocked = PlayerData::Instance().UnclockedWeapons;
  EXPECT_EQ(std::count(unlocked.begin(), unlocked.end(), "Pipe"), 1);
  auto events = analytics->Named("unlock_weapon");
  ASSERT_EQ(events.size(), 1u);
  const AnalyticsParams expected{
      {"day", 1}, {"weapon_id", std::string("pipe")}, {"weapon_cost", 300}, {"currency", std::string("soft")}};
  EXPECT_EQ(events[0].params, expected);
  pipe = Row("Pipe");
  EXPECT_FALSE(pipe->Equipped());
  EXPECT_EQ(Text(pipe, "Level"), "<size=80%>Lvl</size> 1");
  EXPECT_TRUE(Active(pipe, "IconButton"));

  // The icon of the equipped weapon does nothing; another one of the type takes its place.
  const size_t equipsBefore = names.Count("Save");
  ASSERT_TRUE(Button(Row("Bat"), "IconButton")->Click());
  EXPECT_EQ(inventory->GetEquippedWeaponByType(WeaponType::Melee)->WeaponId, "Bat");
  EXPECT_EQ(static_cast<size_t>(names.Count("Save")), equipsBefore);
  ASSERT_TRUE(Button(pipe, "IconButton")->Click());
  StepFrames(2);
  EXPECT_EQ(inventory->GetEquippedWeaponByType(WeaponType::Melee)->WeaponId, "Pipe");
  // Still two: Pipe replaced Bat in the melee place instead of being added, and Gun in the firearm
  // place is untouched.
  EXPECT_EQ(inventory->GetEquippedWeapons().size(), 2u);
  EXPECT_TRUE(Row("Pipe")->Equipped());
  EXPECT_FALSE(Row("Bat")->Equipped());
  EXPECT_TRUE(Row("Gun")->Equipped());
}

TEST_F(WorkbenchUITest, AtTheWorkbenchTutorialStageTheCloseButtonWaitsForTheFirstMeleeUpgrade) {
  // 500 caps pay for both upgrades used here, Gun's 150 and then Bat's 100, so money never decides
  // whether the close button shows.
  Open(500, 3);
  SceneObject* close = GetScene().Find("Canvas/Bench/Close");
  SceneObject* closePointer = GetScene().Find("Canvas/Bench/ClosePointer");
  SceneObject* upgradePointer = GetScene().Find("Canvas/Bench/UpgradePointer");
  EXPECT_FALSE(close->ActiveSelf());
  EXPECT_TRUE(upgradePointer->ActiveSelf());
  EXPECT_FALSE(closePointer->ActiveSelf());
  ASSERT_TRUE(Button(Row("Gun"), "UpgradeButton")->Click());
  EXPECT_FALSE(close->ActiveSelf()) << "only the melee weapon counts";
  // Keeps the second purchase clear of the double-tap guard.
  StepSeconds(0.25f);
  ASSERT_TRUE(Button(Row("Bat"), "UpgradeButton")->Click());
  EXPECT_TRUE(close->ActiveSelf());
  EXPECT_FALSE(upgradePointer->ActiveSelf());
  EXPECT_TRUE(closePointer->ActiveSelf());

  // After the stage the pointers go and the close button stays as it is.
  PlayerData::Instance().TutorialStage = 4;
  // The stage is changed directly in PlayerData, so the screen is shown again to take it in.
  bench->ShowView(true);
  EXPECT_FALSE(upgradePointer->ActiveSelf() || closePointer->ActiveSelf());
  EXPECT_TRUE(close->ActiveSelf());
  manager->ShowWorkbenchUi();
  ASSERT_TRUE(close->Get<UiButton>()->Click());
  EXPECT_EQ(names.Count("WorkbenchDeActivate"), 1);
}

TEST_F(WorkbenchUITest, ShowingScrollsTheListBackToItsTop) {
  Open(0);
  auto* scroll = GetScene().Find("Canvas/Bench/List")->Get<UiScroll>();
  // In normalized terms 0 is the bottom of the list and 1 its top, so the scroll starts as far
  // from the expected place as it can.
  scroll->SetVerticalNormalizedPosition(0);
  bench->ShowView(true);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
}

// The same stage as in the tutorial test above, but 10 caps cover neither Bat's 100 nor Gun's 150.
// Without this exception the player would be held on a screen waiting for an upgrade that cannot
// be paid for.
TEST_F(WorkbenchUITest, AtTheWorkbenchTutorialStageAPlayerShortOfTheUpgradeIsLetOut) {
  Open(10, 3);
  EXPECT_TRUE(GetScene().Find("Canvas/Bench/Close")->ActiveSelf()) << "nothing can be bought: the screen lets go";
}
