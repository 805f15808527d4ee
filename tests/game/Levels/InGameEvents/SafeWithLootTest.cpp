/*
 * Drives a real safe in a small quest world and checks what opening it gives: a door swing, a roll
 * of pickups thrown forward and 100 bottle caps. Start builds one event with one safe and has the
 * Refill trigger make it current, so it must run before a test touches safe or inventory. The
 * tests then open the safe by walking the player in or by calling OpenSafe, and step time past the
 * swing before counting pickups and caps.
 */
#include "game/Levels/InGameEvents/SafeWithLoot.h"

#include "QuestFixture.h"
#include "engine/physics/MotionController.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Levels/InGameEvents/SafeEventObject.h"

#include <cmath>

using namespace game;
using nlohmann::json;

namespace {
// A safe facing north (+z) at (0, 0, 10), its event chosen for the day.
class SafeTest : public QuestTest {
protected:
  // The safe has no gates to satisfy, so the one event is the day's choice. A failed assertion
  // here returns only from Start, not from the test that called it.
  void Start() {
    StartWorld(json::array({RandomEvent("A", {0, 0, 10}, {{0, 0, 0}})}));
    GameEvent::Trigger("Refill");
    safe = Safe("A", 0);
    inventory = Find<Inventory>();
    ASSERT_TRUE(safe && inventory);
  }
  /// Steps out of the safe's volume and back into it, as a player walking in.
  void WalkIn() {
    // The first stop is 6 units in front of the safe at z 10, outside its volume, and the second
    // is 1.7 units away, inside. The frames between let physics notice the exit before the new
    // entry.
    auto* feet = player->Get<MotionController>();
    feet->Teleport(Vec3(0, 0.17f, 16));
    StepFrames(3);
    feet->Teleport(Vec3(0, 0.17f, 11.7f));
    StepFrames(3);
  }
  int PickupsOnMap() { return static_cast<int>(GetScene().FindAll<ItemPickerByTime>(true).size()); }
  Vec3 LootStart() { return GetScene().Find("Quests/A/Safe0/LootStart")->GetTransform().Position(); }

  SafeWithLoot* safe = nullptr;
  Inventory* inventory = nullptr;
};

// Angle on the ground plane, height ignored: from the origin to (1, 5, 1) with forward +z gives
// 45. The clamp matters because rounding can push the dot product just past 1, where acos returns
// NaN. The two points must differ on the ground.
float DegreesOff(Vec3 from, Vec3 to, Vec3 forward) {
  const Vec3 d = glm::normalize(Vec3(to.x - from.x, 0, to.z - from.z));
  return glm::degrees(std::acos(std::clamp(glm::dot(d, forward), -1.0f, 1.0f)));
}
} // namespace

TEST_F(SafeTest, WalkingInOpensTheDoorThenThrowsTheRollAndTheCapsForward) {
  Start();
  WalkIn();
  ASSERT_TRUE(safe->Openned());
  EXPECT_FALSE(GetScene().Find("Quests/A/Safe0/InteractionIcon")->ActiveSelf());
  EXPECT_FALSE(GetScene().Find("Quests/A/Safe0/EventIcon")->ActiveSelf());
  const int before = PickupsOnMap();
  StepSeconds(0.5f);
  EXPECT_EQ(PickupsOnMap(), before) << "nothing comes out while the door swings";
  EXPECT_EQ(inventory->CurrentBottleCaps(), 0);
  StepSeconds(2.5f);
  const Quat door = GetScene().Find("Quests/A/Safe0/Door")->GetTransform().LocalRotation();
  // A quaternion and its negative are the same rotation, so the absolute dot product is 1 for
  // either sign.
  EXPECT_NEAR(std::abs(glm::dot(door, math::Euler(0, -125, 0))), 1, 1e-4);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 100) << "no flying caps in this world: credited at once";
  const auto loot = GetScene().FindAll<ItemPickerByTime>(true);
  ASSERT_GE(loot.size(), 2u) << "the shipped table always yields two results or more";
  for (const ItemPickerByTime* p : loot) {
    const Vec3 at = p->Object().GetTransform().Position();
    const float d = glm::length(Vec3(at.x - LootStart().x, 0, at.z - LootStart().z));
    EXPECT_GE(d, 7 - 1e-3);
    EXPECT_LE(d, 10 + 1e-3);
    EXPECT_LE(DegreesOff(LootStart(), at, math::Forward), 25.01f);
    EXPECT_GT(p->_quantity, 0);
  }
}

TEST_F(SafeTest, WalkingIntoAnOpenSafeDoesNothing) {
  Start();
  WalkIn();
  StepSeconds(3);
  const int loot = PickupsOnMap();
  WalkIn();
  // Calls the opening directly as well, so the guard is checked even without a trigger entry.
  safe->OpenSafe();
  StepSeconds(3);
  EXPECT_EQ(PickupsOnMap(), loot);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 100);
  EXPECT_EQ(safe->TimesOpened(), 1);
}

TEST_F(SafeTest, ASafeResetByItsEventOpensAgainWithAnotherRollAndAnother100Caps) {
  Start();
  WalkIn();
  StepSeconds(3);
  const int firstLoot = PickupsOnMap();
  GameEvent::Trigger("Refill"); // the next day brings the same event back, its safe closed
  ASSERT_FALSE(safe->Openned());
  EXPECT_TRUE(GetScene().Find("Quests/A/Safe0/InteractionIcon")->ActiveSelf());
  EXPECT_EQ(GetScene().Find("Quests/A/Safe0/Door")->GetTransform().LocalRotation(), math::Identity);
  WalkIn();
  StepSeconds(3);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 200);
  EXPECT_GT(PickupsOnMap(), firstLoot);
}

TEST_F(SafeTest, AResetDuringTheSwingBringsNothing) {
  Start();
  safe->OpenSafe();
  StepSeconds(0.5f);
  // Half a second is still within the swing, so the pending loot and caps must be dropped, not
  // just the door put back.
  safe->OnEventReset();
  StepSeconds(2);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 0);
  EXPECT_EQ(GetScene().Find("Quests/A/Safe0/Door")->GetTransform().LocalRotation(), math::Identity);
}

TEST_F(SafeTest, HidingThroughTheEventObjectClosesTheSafe) {
  Start();
  safe->OpenSafe();
  auto* object = safe->Object().Get<SafeEventObject>();
  EXPECT_TRUE(object->IsObjectPlayed());
  object->Hide();
  EXPECT_FALSE(safe->Object().ActiveSelf());
  EXPECT_FALSE(object->IsObjectPlayed());
  object->Show();
  EXPECT_TRUE(safe->Object().ActiveSelf());
  EXPECT_FALSE(safe->Openned());
}

TEST_F(SafeTest, WhatComesOutDependsOnTheTable) {
  struct Case {
    const char* name;
    json table;
    int caps;
  };
  // The caps depend on the table having tables, not on the draw: a chance of -1 draws nothing yet
  // pays 100, while an empty list pays 0.
  const Case cases[] = {
      {"a roll that draws nothing still pays the caps",
       {{"LootTable", {{"Tables", {{{"DropChance", -1}, {"LootTable", {{"Entries", {{{"Loot", "ScrapPickup"}}}}}}}}}}}},
       100},
      {"a table without tables gives nothing", {{"LootTable", {{"Tables", json::array()}}}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a new world, so the fixture is torn down and set up by hand. The changed
    // table must be in place before Start builds the safe.
    TearDown();
    SetUp();
    UseCopyOfAssets();
    PutAsset("Items/Loot/SafeLoot", c.table);
    Start();
    const int loot = PickupsOnMap();
    safe->OpenSafe();
    StepSeconds(3);
    EXPECT_EQ(inventory->CurrentBottleCaps(), c.caps);
    EXPECT_EQ(PickupsOnMap(), loot);
  }
}
