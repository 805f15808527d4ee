/*
 * Kills enemies that carry a loot dropper and checks when, where and how much they drop. Health's
 * death starts the drop: the table is rolled, the delay runs even though the enemy's object is
 * already inactive, and then the results appear together. Each landing is drawn in a ring around
 * the enemy and put on the ground if some is near enough below. A zero delay drops inside the Kill
 * call itself, so those tests look for pick-ups without stepping a frame.
 */
#include "game/Items/Loot/LootSurvival.h"

#include "LootFixture.h"
#include "engine/core/Time.h"
#include "engine/scene/Templates.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/health/Health.h"
#include "game/Items/ItemPickerByTime.h"

#include <algorithm>
#include <set>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class LootSurvivalTest : public LootTest {
protected:
  /// A dropper with a health that switches its object off the moment it dies; the drop lands 1 to
  /// 2 units away, one unit above the enemy's feet (the spawn-around offset).
  LootSurvival& Enemy(const Vec3& at, nlohmann::json loot) {
    loot["type"] = "LootSurvival";
    // Filled in only when missing, so a test can pass its own spawn shape.
    if (!loot.contains("SpawnProperties"))
      loot["SpawnProperties"] = {{"Shape", "Circle"},
                                 {"MinimumRadius", 1},
                                 {"MaximumRadius", 2},
                                 {"NormalAxisMinimumOffset", 1},
                                 {"NormalAxisMaximumOffset", 1}};
    SceneObject* o = Build({{"name", "Zombie"},
                            {"position", at},
                            {"components", {{{"type", "Health"}, {"InitialHealth", 5}, {"MaximumHealth", 5}}, loot}},
                            {"children", {{{"name", "LootFx"}, {"components", {{{"type", "EffectPlayer"}}}}}}}});
    return *o->Get<LootSurvival>();
  }
  // "./LootFx" is the child that Enemy builds, so this set-up depends on that object layout.
  static nlohmann::json TableMode(float delay) {
    return {{"LootMode", "SurvivalLootTableSO"},
            {"SurvivalLootTableSO", "Items/Loot/TestLoot"},
            {"Delay", delay},
            {"LootFeedback", "./LootFx"}};
  }
  static void Kill(LootSurvival& loot) { loot.Get<Health>()->Kill(); }
};
} // namespace

TEST_F(LootSurvivalTest, EnemyLootComesAfterTheDelayAllInOneFrameWithTheRolledQuantities) {
  Ground(0, 0, 0);
  LootSurvival& loot = Enemy(Vec3(0), TableMode(0.5f));
  StepFrames(1);
  Kill(loot);
  const double killed = Time::GameTime();
  StepFrames(1);
  EXPECT_FALSE(loot.Object().IsActiveInTree()); // switched off at once, yet its drop still comes
  StepUntil([&] { return !Pickups().empty(); }, 1);
  // The delay is noticed on a frame boundary, so the drop may be up to one frame off.
  EXPECT_NEAR(Time::GameTime() - killed, 0.5, 1.0 / 60 + 1e-4);
  auto picks = Pickups();
  ASSERT_EQ(picks.size(), 2u); // both results in the same frame
  std::multiset<int> quantities;
  for (auto* p : picks) {
    quantities.insert(p->_quantity);
    EXPECT_TRUE(p->Object().FindPath("Sparkle")->ActiveSelf()); // "OnInstantiate" reached it
  }
  // Compared as a multiset because the order in which the scene lists pick-ups does not matter.
  EXPECT_EQ(quantities, (std::multiset<int>{2, 4}));
  ASSERT_TRUE(loot.LootTableResultToSpawn().has_value());
  EXPECT_EQ(loot.LootTableResultToSpawn()->size(), 2u);
  EXPECT_EQ(loot.LootFeedback->PlayCount(), 1);
  // A further second shows that one death drops only once.
  StepSeconds(1);
  EXPECT_EQ(Pickups().size(), 2u);
}

// The search starts at the candidate's height of 1 and so reaches down to -2. Ground at -1.8 is
// found and the drop lies 0.15 above it, at -1.65; ground at -2.5 is out of reach, and the drop
// stays at 1.
TEST_F(LootSurvivalTest, ALandingLooksForTheGroundThreeUnitsDown) {
  struct Case {
    float groundTop;
    float landingY;
  };
  // Candidates are 1 unit above the enemy's feet at y = 0.
  const Case cases[] = {{0, 0.15f}, {-1.8f, -1.65f}, {-2.5f, 1}, {-6, 1}};
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groundTop);
    // Keeps the 12 wide grounds of the cases apart, so a search cannot find the ground of another
    // case.
    x += 40;
    Ground(x, 0, c.groundTop);
    LootSurvival& loot = Enemy(Vec3(x, 0, 0), TableMode(0));
    Kill(loot);
    int seen = 0;
    // Earlier cases leave their pick-ups in the scene. A drop lies at most 2 units from its enemy
    // and the enemies are 40 apart, so 5 picks out this case's own.
    for (ItemPickerByTime* p : Pickups())
      if (std::abs(p->GetTransform().Position().x - x) < 5) {
        ++seen;
        EXPECT_NEAR(p->GetTransform().Position().y, c.landingY, 1e-3);
      }
    EXPECT_EQ(seen, 2);
  }
}

TEST_F(LootSurvivalTest, AThrownDropStartsAboveTheEnemyAndHopsToItsLanding) {
  Ground(0, 0, 0);
  PutAsset("Items/Loot/Hops", nlohmann::json::parse(R"({"LootTable": {"Tables": [
      {"DropChance": 100, "LootTable": {"Entries": [{"Loot": "Hopper"}]}}]}})"));
  auto mode = TableMode(0);
  mode["SurvivalLootTableSO"] = "Items/Loot/Hops";
  LootSurvival& loot = Enemy(Vec3(3, 0, 0), mode);
  Kill(loot);
  auto picks = Pickups();
  ASSERT_EQ(picks.size(), 1u);
  // The throw begins at the enemy's feet plus the offset of 1; the drawn landing is only reached
  // by the flight.
  EXPECT_NEAR(math::Distance(picks[0]->GetTransform().Position(), Vec3(3, 1, 0)), 0, 1e-3);
  StepSeconds(0.8f);
  const Vec3 landed = picks[0]->GetTransform().Position();
  EXPECT_NEAR(landed.y, 0.15f, 1e-3);
  // Measured flat, without height, because the ring of 1 to 2 units is horizontal.
  const float d = math::Distance(Vec3(landed.x, 0, landed.z), Vec3(3, 0, 0));
  EXPECT_GE(d, 1 - 1e-3);
  EXPECT_LE(d, 2 + 1e-3);
}

TEST_F(LootSurvivalTest, TheTableModeWithoutATableIsReportedAndDropsNothing) {
  auto mode = TableMode(0.2f);
  mode.erase("SurvivalLootTableSO");
  LootSurvival& loot = Enemy(Vec3(0), mode);
  // The missing table is reported once at creation, not at each death.
  EXPECT_EQ(log->Count(LogLevel::Error, "SurvivalLootTableSO"), 1);
  Kill(loot);
  StepSeconds(0.5f);
  EXPECT_TRUE(Pickups().empty());
  // No roll took place, so there is no value at all, and the feedback stays silent because nothing
  // dropped.
  EXPECT_FALSE(loot.LootTableResultToSpawn().has_value());
  EXPECT_EQ(loot.LootFeedback->PlayCount(), 0);
}

TEST_F(LootSurvivalTest, TheFrameworkModesDropOneOrTwoForARangeOfOneToThree) {
  Ground(0, 0, 0, 40);
  std::set<size_t> counts;
  size_t before = 0;
  // The upper bound 3 is excluded, leaving 1 or 2. Thirty deaths make it very unlikely that either
  // count fails to appear.
  for (int i = 0; i < 30; ++i) {
    LootSurvival& loot = Enemy(Vec3(0), {{"LootMode", "Unique"}, {"TemplateToDrop", "Crate"}, {"Quantity", {1, 3}}});
    Kill(loot);
    const size_t now = Pickups().size();
    // Drops pile up in the scene, so each death's share is the growth since the last count.
    counts.insert(now - before);
    before = now;
  }
  EXPECT_EQ(counts, (std::set<size_t>{1, 2}));
}

TEST_F(LootSurvivalTest, AnotherDeathOfAPooledEnemyDropsAgainAndAComponentGoneDropsNothing) {
  Ground(0, 0, 0);
  LootSurvival& loot = Enemy(Vec3(0), TableMode(0.3f));
  Kill(loot);
  StepSeconds(0.4f);
  EXPECT_EQ(Pickups().size(), 2u);
  // Death switched the object off, so it has to be made active again, as well as revived, before
  // it can die a second time.
  loot.Object().SetActive(true);
  loot.Get<Health>()->Revive();
  Kill(loot);
  // Only 0.1 s of the 0.3 s delay has passed when the enemy is destroyed, so the second drop is
  // still pending.
  StepSeconds(0.1f);
  Destroy(&loot.Object()); // gone before its delay is over
  StepSeconds(0.5f);
  // Both pick-ups are from the first death; the pending drop ended with its component, and without
  // an error.
  EXPECT_EQ(Pickups().size(), 2u);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
