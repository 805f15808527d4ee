/*
 * Follows a character's weapon slots from the game start through shots, taps, refills and changes
 * of equipment. The stored inventory owns the equipped weapons and the ammunition; the slots
 * mirror it, and the handler holds the weapon that is in use. Requests travel over the event bus
 * and the held weapon changes on a later frame, so the tests step frames between a request and its
 * check. The slots report back with their own events, which the recorder attributes through the
 * pointer they carry.
 */
#include "game/Characters/Inventories/WeaponInventory.h"

#include "InventoryFixture.h"
#include "engine/scene/Templates.h"
#include "framework/character/Character.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using T = WeaponInventoryEventType;

class WeaponInventoryTest : public InventoryTest {
protected:
  void SetUp() override {
    InventoryTest::SetUp();
    // The stored inventory exists before the character that draws on it, but neither is loaded
    // yet. A test decides when that happens through StartGame or Load.
    inventory = MakeInventory();
    player = Build(R"({"name": "Player", "tag": "Player", "components": [
        {"type": "Character"}, {"type": "WeaponHandler"}, {"type": "WeaponInventory"}]})");
    slots = player->Get<WeaponInventory>();
    handler = player->Get<WeaponHandler>();
  }
  /// The game start: "Load" with the character off, then one frame for the default weapon.
  void StartGame() {
    Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
    GameplayManager::Instance()->StartGame();
    StepFrames(1);
  }
  // An empty text means that the handler holds nothing.
  std::string Held() const { return handler->CurrentWeapon() ? handler->CurrentWeapon()->WeaponID : ""; }
  void Tap(const std::string& id) { WeaponInventoryEvent::Trigger(T::SwitchWeapon, nullptr, id); }
  // Writes the counts directly and raises no event, so the slots aren't told and recorded event
  // counts stay undisturbed.
  void SetAmmo(const std::string& id, int n) {
    for (auto& a : inventory->Ammos)
      if (a.AmmoId == id) a.Quantity = n;
  }
  /// Makes the firearm the active weapon.
  void HoldGun() {
    Tap("Gun");
    StepFrames(1);
    // A failed assertion leaves just this helper; the calling test goes on.
    ASSERT_EQ(Held(), "Gun");
  }

  Inventory* inventory = nullptr;
  SceneObject* player = nullptr;
  WeaponInventory* slots = nullptr;
  WeaponHandler* handler = nullptr;
};
} // namespace

TEST_F(WeaponInventoryTest, GameStartFillsTheSlotsAndHoldsTheMeleeWeapon) {
  StartGame();
  EXPECT_EQ(Held(), "Knife");
  EXPECT_EQ(slots->CurrentActiveWeapon(), "Knife");
  auto s = slots->GetWeaponSlots();
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0]->WeaponType, WeaponType::Melee);
  EXPECT_EQ(s[1]->Weapon->WeaponId, "Gun");
  EXPECT_EQ(slots->GetAvailableAmmo(WeaponType::LightShooting), 10);
  EXPECT_EQ(slots->GetMaxAmmo(WeaponType::LightShooting), 10);
  EXPECT_EQ(slots->GetAvailableAmmo(WeaponType::Melee), 0);
}

TEST_F(WeaponInventoryTest, ACharacterEnabledBeforeTheInventoryLoadedWaitsForIt) {
  StepFrames(3);
  EXPECT_EQ(Held(), "");
  BusLog bus;
  Load();
  EXPECT_GE(bus.Count("Weap:1"), 1); // Updated: after each default weapon is equipped, and after the load
  EXPECT_EQ(Held(), "");             // changes wait for the next update
  StepFrames(1);
  EXPECT_EQ(Held(), "Knife");
}

TEST_F(WeaponInventoryTest, TheLastShotBringsTheMeleeWeaponOnTheUpdateAfterTheNextFrame) {
  StartGame();
  HoldGun();
  SetAmmo("g", 1);
  BusLog bus;
  inventory->UseAmmo("g"); // the shot, then its ammunition component's report
  WeaponInventoryEvent::Trigger(T::AmmoChanged, slots);
  // The shot takes the count from 1 to 0, but the gun stays in hand for one more frame. The second
  // step brings the knife, so the final shot isn't cut off in the frame that fired it.
  StepFrames(1);
  EXPECT_EQ(Held(), "Gun");
  StepFrames(1);
  EXPECT_EQ(Held(), "Knife");
  EXPECT_EQ(slots->CurrentActiveWeapon(), "Knife");
  // The HUD hears the change: Activate, then AmmoChanged, both from this weapon inventory.
  std::vector<std::string> tail(bus.seen.end() - 2, bus.seen.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"Weap:2", "Weap:3"}));
  EXPECT_EQ(bus.sources.back(), slots);
}

TEST_F(WeaponInventoryTest, TapsSwitchOnlyToAnotherWeaponThatCanFire) {
  StartGame();
  BusLog bus;
  // Three requests must come to nothing: the weapon already active, one without ammunition and one
  // that is in no slot. Two frames after each give a delayed switch time to show up as "Weap:2".
  Tap("Knife"); // the active weapon
  StepFrames(2);
  EXPECT_EQ(bus.Count("Weap:2"), 0);

  SetAmmo("g", 0);
  Tap("Gun");
  StepFrames(2);
  EXPECT_EQ(Held(), "Knife");
  EXPECT_EQ(bus.Count("Weap:2"), 0);

  Tap("Rifle"); // not in a slot
  StepFrames(2);
  EXPECT_EQ(bus.Count("Weap:2"), 0);

  SetAmmo("g", 3);
  Tap("Gun");
  // With 3 rounds the request is accepted, but the held weapon changes in the next frame and not
  // inside the event.
  EXPECT_EQ(Held(), "Knife");
  StepFrames(1);
  EXPECT_EQ(Held(), "Gun");
}

TEST_F(WeaponInventoryTest, ARefillWithAnEmptiedHandlerBringsBackAWeaponThatCanFire) {
  struct Case {
    const char* what;
    int gunAmmo;
    bool emptyHandler;
    const char* held;
  };
  // The first two cases differ in ammunition and the last in whether the handler is empty. A held
  // gun stays even with 0 rounds, so the refill steps in just when nothing is held.
  for (Case c : {Case{"firearm with ammunition returns", 4, true, "Gun"},
                 Case{"dry firearm gives way to melee", 0, true, "Knife"},
                 Case{"a held weapon is left alone", 0, false, "Gun"}}) {
    SCOPED_TRACE(c.what);
    StartGame();
    HoldGun();
    SetAmmo("g", c.gunAmmo);
    // Empties the handler behind the slots' back, so OnRefill meets an empty hand.
    if (c.emptyHandler) handler->ChangeWeapon("", "");
    slots->OnRefill();
    StepFrames(1);
    EXPECT_EQ(Held(), c.held);
    // Gives the next round a new world. The extra SetUp after the last round is matched by the
    // TearDown that the test framework runs itself.
    TearDown();
    SetUp();
  }
}

TEST_F(WeaponInventoryTest, EquippingAnotherFirearmRefillsTheSlotsAndMakesMeleeActive) {
  StartGame();
  HoldGun();
  BusLog bus;
  inventory->EquipWeapon("Rifle", WeaponType::LightShooting);
  // The slot has its new weapon as soon as EquipWeapon returns, while the hand follows one frame
  // later.
  EXPECT_EQ(slots->GetEquippedWeaponByWeaponType(WeaponType::LightShooting)->WeaponId, "Rifle");
  EXPECT_EQ(bus.Count("Weap:2"), 1); // Activate at once, for the still-current weapon
  StepFrames(1);
  EXPECT_EQ(Held(), "Knife");
}

TEST_F(WeaponInventoryTest, AnInventoryRefillIsRelayedAsAmmoChangedOfTheSlots) {
  StartGame();
  BusLog bus;
  GameEvent::Trigger("Refill");
  const int relay = bus.IndexOf("Weap:3");
  ASSERT_GE(relay, 0);
  EXPECT_EQ(bus.Count("Weap:5"), 1);
  // The recorder also hears the stored inventory's "Weap:5", so the pointer is what shows that the
  // relayed event came from the slots.
  EXPECT_EQ(bus.sources[static_cast<size_t>(relay)], slots);
}

TEST_F(WeaponInventoryTest, DamageRollsFollowTheLevelAndTheFirstLevelsCritChance) {
  struct Case {
    const char* what;
    nlohmann::json levels;
    int playerLevel; // 0: no record
    int lo, hi;      // expected range of every hit
    bool crits;      // every hit a crit (true) or none (false)
  };
  // A crit doubles both ends of the range: 3 to 5 becomes 6 to 10, and 7 to 9 becomes 14 to 18.
  // The two mixed cases give the levels opposite chances, 0 and 100, so taking the chance from
  // level 2 would turn their results around. Level 6 lies above the table and uses level 2.
  const Case cases[] = {
      {"no crit chance", {Level(3, 5, 10, 0)}, 0, 3, 5, false},
      {"always crit", {Level(3, 5, 10, 100)}, 0, 6, 10, true},
      {"level 2 range, level 1 chance", {Level(3, 5, 10, 0), Level(7, 9, 10, 100)}, 2, 7, 9, false},
      {"level 1 chance applies at every level", {Level(1, 1, 10, 100), Level(7, 9, 10, 0)}, 2, 14, 18, true},
      {"above the table", {Level(3, 5, 10, 0), Level(7, 9, 10, 0)}, 6, 7, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    // Replaces the definition before the game start, so the slots are filled from these levels.
    PutWeapon("Gun", "LightShooting", 3, "g", c.levels);
    StartGame();
    // The level is set after the slots were filled and still counts, so it is looked up when
    // damage is rolled.
    if (c.playerLevel) PlayerData::Instance().GetWeaponInfo("Gun").Level = c.playerLevel;
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      // Starts with the wrong answer, so a call that forgets to write the flag is noticed in
      // either direction.
      bool crit = !c.crits;
      int dmg = slots->GetDamageForWeaponId("Gun", crit);
      EXPECT_EQ(crit, c.crits);
      EXPECT_GE(dmg, c.lo);
      EXPECT_LE(dmg, c.hi);
      seen.insert(dmg);
    }
    // For a crit of 6 to 10 this asks for five different values, 7 and 9 among them. Doubling a
    // whole-number roll of 3 to 5 would give just 6, 8 and 10, so the roll has to cover the
    // doubled range.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.hi - c.lo + 1)); // both ends come up
  }
}

TEST_F(WeaponInventoryTest, DamageForAWeaponInNoSlotIsOneAndLogged) {
  StartGame();
  bool crit = true;
  EXPECT_EQ(slots->GetDamageForWeaponId("Rifle", crit), 1);
  // The flag was true before the call, so the failure path has to clear it too.
  EXPECT_FALSE(crit);
  EXPECT_EQ(log->Count(LogLevel::Error, "Can't find weapon with id Rifle"), 1);
}

TEST_F(WeaponInventoryTest, ResetSavesFillsTheSlotsAgain) {
  StartGame();
  inventory->EquipWeapon("Bat", WeaponType::Melee);
  StepFrames(1);
  ASSERT_EQ(Held(), "Bat");
  GameEvent::Trigger("ResetSaves");
  // The reset puts Knife back in the slot, and the hand follows on this frame.
  StepFrames(1);
  EXPECT_EQ(Held(), "Knife");
}

TEST_F(WeaponInventoryTest, TheShippedStartupSceneHoldsTheClubWithAFullPistol) {
  InventoryTest::TearDown();
  GameTest::SetUp(); // NOLINT(bugprone-parent-virtual-call): the shipped assets this time, not the fixture's
  ASSERT_TRUE(Templates::LoadScene("startup"));
  StepSeconds(0.3f);
  // The components are looked up again because the fixture's own pointers belong to the world that
  // was torn down above.
  WeaponHandler* h = GetScene().Find("Player")->Get<WeaponHandler>();
  ASSERT_NE(h->CurrentWeapon(), nullptr);
  EXPECT_EQ(h->CurrentWeapon()->WeaponID, "Club");
  WeaponInventory* w = GetScene().Find("Player")->Get<WeaponInventory>();
  EXPECT_EQ(w->GetAvailableAmmo(WeaponType::LightShooting), 24);
  // About 0.9 seconds have passed since the scene was loaded, which is enough for the single
  // delayed write of the first start.
  StepSeconds(0.6f);
  EXPECT_EQ(WritesOf("Inventory.inventory"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
