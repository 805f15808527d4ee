/*
 * Drives a spawn area through its day and checks which enemies are out and which are still on its
 * roster. The tests steer it by three inputs: events or direct calls that refill the roster, the
 * camera view, and stepped time. Results are read from two separate lists, the names still alive
 * and the enemies now in the world, because hiding the area empties only the second. A refill has
 * to come first, by Load, Refill or OnRefill, since a new area starts with an empty roster.
 */
#include "game/Levels/Enemies/SpawnArea.h"

#include "../../Enemies/EnemyTestWorld.h"
#include "engine/core/Rng.h"
#include "engine/scene/Templates.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"

#include <string>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class SpawnAreaTest : public EnemyTestWorld {
protected:
  // The base world is set up first, since both managers are built inside it. Rosters in these
  // tests name only the two prefabs listed here.
  void SetUp() override {
    EnemyTestWorld::SetUp();
    Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 4}, {"EnemyPrefab": "test/Strong", "InitialSize": 2}])");
    AreaManager();
  }
  // Builds an area from JSON text and returns its component, which the built scene object owns.
  // The default rectangle is 6 by 4, so offsets from the area run from -3 to 3 on x and from -2 to
  // 2 on z. List areas receive it too but place their enemies without it.
  SpawnArea& Area(const std::string& type, const Vec3& at, const std::string& roster,
                  const std::string& rect = "[0, 0, 6, 4]") {
    nlohmann::json node = {{"name", "Area"},
                           {"layer", "Triggers"},
                           {"position", at},
                           {"components",
                            {{{"type", "Collider"}, {"shape", "box"}, {"size", {2, 1, 2}}, {"isTrigger", true}},
                             {{"type", "SpawnArea"},
                              {"AreaType", type},
                              {"Area", nlohmann::json::parse(rect)},
                              {"EnemiesToSpawn", nlohmann::json::parse(roster)}}}}};
    return *Build(node)->Get<SpawnArea>();
  }
  static std::vector<std::string> Names(const SpawnArea& a) { return a.AliveEnemyNames(); }
};
} // namespace

TEST_F(SpawnAreaTest, AKilledEnemyLeavesTheRosterForTheDayAndARefillBringsItBack) {
  SpawnArea& area = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 3}])");
  GameEvent::Trigger("Load");
  PlayerData::Instance().TutorialStage = 5; // the load read a new player's record
  EXPECT_EQ(Names(area), (std::vector<std::string>{"Walker", "Walker", "Walker"}));
  StepFrames(1);
  ASSERT_EQ(area.SpawnedEnemies().size(), 3u);
  EXPECT_EQ(area.SpawnedEnemies()[0]->Object().Parent(), &area.Object());

  SpawnedEnemy* victim = area.SpawnedEnemies()[1].Get();
  victim->Object().Get<Health>()->Kill();
  StepSeconds(0.3f);
  EXPECT_EQ(area.SpawnedEnemies().size(), 3u); // dead but still lying there
  StepSeconds(1.5f);
  EXPECT_EQ(area.SpawnedEnemies().size(), 2u);
  EXPECT_EQ(Names(area).size(), 2u);

  // Out of view and back: two come out again, not three.
  LookAway();
  // Five seconds exceed the 3 s an area stays out after leaving view plus the second between two
  // checks.
  StepSeconds(5);
  EXPECT_FALSE(area.SpawnPointIsActive());
  LookAt(Vec3(0));
  StepSeconds(1.1f);
  EXPECT_EQ(area.SpawnedEnemies().size(), 2u);

  // Refill hands the two enemies back within the call and restores all three names. Spawning waits
  // for the next check, so the area reads inactive in between.
  GameEvent::Trigger("Refill");
  EXPECT_FALSE(area.SpawnPointIsActive());
  EXPECT_EQ(Names(area).size(), 3u);
  StepFrames(1); // in view: back at the next frame's check
  EXPECT_EQ(area.SpawnedEnemies().size(), 3u);
  for (auto& e : area.SpawnedEnemies()) EXPECT_FALSE(e->EnemyDead());
}

TEST_F(SpawnAreaTest, AVisibleAreaWaitsWhileTheTutorialForbidsEnemiesAndRetriesEverySecond) {
  PlayerData::Instance().TutorialStage = 2;
  SpawnArea& area = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 1}])");
  // The roster is filled here, so only the tutorial stage can hold the enemies back.
  area.OnRefill();
  StepSeconds(3);
  EXPECT_FALSE(area.SpawnPointIsActive());
  EXPECT_TRUE(area.SpawnedEnemies().empty());
  PlayerData::Instance().TutorialStage = 3;
  // The area does not react to the new stage at once but at its next retry, which 1.05 s must
  // contain.
  StepSeconds(1.05f);
  EXPECT_TRUE(area.SpawnPointIsActive());
  EXPECT_EQ(area.SpawnedEnemies().size(), 1u);
}

TEST_F(SpawnAreaTest, AnAreaOutOfViewKeepsItsEnemiesWhileOneIsStillSeen) {
  SpawnArea& area = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 2}])");
  area.OnRefill();
  StepFrames(2);
  ASSERT_EQ(area.SpawnedEnemies().size(), 2u);
  // This raw pointer is still read after the area lets its enemies go. That works because hiding
  // deactivates the object and does not destroy it.
  SpawnedEnemy* wanderer = area.SpawnedEnemies()[1].Get();
  wanderer->GetTransform().SetPosition(Vec3(40, 0, 40));
  LookAt(Vec3(40, 0, 40)); // the area is out of view; the wanderer is not
  StepSeconds(6);
  EXPECT_TRUE(area.SpawnPointIsActive());
  EXPECT_EQ(area.SpawnedEnemies().size(), 2u);
  LookAway();
  StepSeconds(2.5f);
  EXPECT_TRUE(area.SpawnPointIsActive()); // out of view for 3 s or less
  // Together 4.5 s out of view: more than 3 s plus one whole interval between checks, so the phase
  // of the check does not matter.
  StepSeconds(2);
  EXPECT_FALSE(area.SpawnPointIsActive());
  EXPECT_TRUE(area.SpawnedEnemies().empty());
  EXPECT_FALSE(wanderer->Object().ActiveSelf());
  EXPECT_EQ(Names(area).size(), 2u);
}

// With nobody on the roster the 3 s wait does not apply, so one check within 1.05 s is enough.
TEST_F(SpawnAreaTest, AnEmptyRosterGoesInactiveAtTheFirstCheckOutOfView) {
  SpawnArea& area = Area("Rect", Vec3(0), "[]");
  area.OnRefill();
  StepFrames(1);
  EXPECT_TRUE(area.SpawnPointIsActive());
  LookAway();
  StepSeconds(1.05f);
  EXPECT_FALSE(area.SpawnPointIsActive());
}

TEST_F(SpawnAreaTest, ADeadBodyHiddenWithTheRestComesBackAlive) {
  SpawnArea& area = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 1}])");
  area.OnRefill();
  StepFrames(1);
  SpawnedEnemy* e = area.SpawnedEnemies()[0].Get();
  // A 60 s delay outlasts the test, which runs about 7 s, so it has to be the area that takes the
  // body away.
  e->Object().Get<Health>()->DelayBeforeDestruction = 60;
  e->Object().Get<Health>()->Kill();
  StepSeconds(1.5f);
  ASSERT_EQ(area.SpawnedEnemies().size(), 1u); // still lying there
  LookAway();
  StepSeconds(4.5f);
  ASSERT_FALSE(area.SpawnPointIsActive()); // given back although dead
  LookAt(Vec3(0));
  StepSeconds(1.1f);
  ASSERT_EQ(area.SpawnedEnemies().size(), 1u);
  // The enemy was hidden while dead, so coming out again has to reset both its own flag and its
  // Health.
  EXPECT_FALSE(area.SpawnedEnemies()[0]->EnemyDead());
  EXPECT_TRUE(area.SpawnedEnemies()[0]->Object().Get<Health>()->Alive());
}

TEST_F(SpawnAreaTest, AListAreaPlacesEveryEnemyAtItsOwnPosition) {
  SpawnArea& area =
      Area("List", Vec3(3, 0, 7), R"([{"Prefab": "test/Walker", "Count": 2}, {"Prefab": "test/Strong", "Count": 1}])");
  area.OnRefill();
  area.SpawnAliveEnemies();
  ASSERT_EQ(area.SpawnedEnemies().size(), 3u);
  for (auto& e : area.SpawnedEnemies()) EXPECT_EQ(e->GetTransform().Position(), Vec3(3, 0, 7));
}

// The area draws random points in its rectangle until one is free and stops at the thirtieth,
// which it uses even though blocked. The test replays the same draws from the same seed and
// expects candidate 1 without the box and candidate 30 with it.
TEST_F(SpawnAreaTest, ARectAreaTakesTheFirstFreeCandidateAndABlockedOneTheThirtieth) {
  struct Case {
    bool blocked;
    int expectedCandidate;
  };
  for (Case c : {Case{false, 1}, Case{true, 30}}) {
    SpawnArea& area = Area("Rect", Vec3(10, 0, 10), R"([{"Prefab": "test/Walker", "Count": 1}])");
    // The box shares the area's centre and is larger than the 6 by 4 rectangle, so no candidate
    // can be free.
    if (c.blocked) Box(Vec3(10, 0, 10), Vec3(12, 4, 12));
    StepFrames(1);
    area.OnRefill();
    // Seeding comes directly before the spawn. A random draw in between would shift the replay
    // below.
    Rng::Main().Seed(77);
    area.SpawnAliveEnemies();
    Rng::Main().Seed(77);
    Vec3 expected;
    for (int i = 0; i < c.expectedCandidate; ++i) {
      // Each candidate takes two draws, x before z, and separate statements keep that order.
      // Earlier candidates are drawn too, so that the generator reaches the expected one.
      const float dx = Rng::Main().Range(-3.0f, 3.0f);
      const float dz = Rng::Main().Range(-2.0f, 2.0f);
      expected = Vec3(10 + dx, 0, 10 + dz);
    }
    ASSERT_EQ(area.SpawnedEnemies().size(), 1u);
    const Vec3 got = area.SpawnedEnemies()[0]->GetTransform().Position();
    EXPECT_NEAR(got.x, expected.x, 1e-4f) << c.blocked;
    EXPECT_NEAR(got.z, expected.z, 1e-4f) << c.blocked;
    // Enemies are children of the area while out, so they are given back before its object is
    // destroyed and do not go with it.
    area.DeSpawnEnemies();
    Destroy(&area.Object());
    StepFrames(1);
  }
}

TEST_F(SpawnAreaTest, RefillingAnActiveAreaGivesEverythingBackAndItComesOutAgainWhenInView) {
  SpawnArea& area = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 2}])");
  area.OnRefill();
  StepFrames(1);
  // The pointers are copied before the refill, because the refill empties the list they come from.
  std::vector<SpawnedEnemy*> before;
  for (auto& e : area.SpawnedEnemies()) before.push_back(e.Get());
  area.OnRefill();
  EXPECT_FALSE(area.SpawnPointIsActive());
  EXPECT_TRUE(area.SpawnedEnemies().empty());
  for (SpawnedEnemy* e : before) EXPECT_NE(e->Object().Parent(), &area.Object());
  StepFrames(1);
  EXPECT_EQ(area.SpawnedEnemies().size(), 2u);
}

// Rosters of 1, 2 and 3 tell the areas apart. Load fills only the enabled one. Refill also reaches
// the disabled component, whose object is active, but not the deactivated object.
TEST_F(SpawnAreaTest, LoadReachesEnabledAreasAndRefillEveryActiveObjectWhileSaveChangesNothing) {
  SpawnArea& on = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 1}])");
  SpawnArea& off = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 2}])");
  SpawnArea& hidden = Area("List", Vec3(0), R"([{"Prefab": "test/Walker", "Count": 3}])");
  off.SetEnabled(false);
  hidden.Object().SetActive(false);
  GameEvent::Trigger("Save");
  EXPECT_TRUE(Names(on).empty());
  GameEvent::Trigger("Load");
  EXPECT_EQ(Names(on).size(), 1u);
  EXPECT_TRUE(Names(off).empty());
  EXPECT_TRUE(Names(hidden).empty());
  GameEvent::Trigger("Refill");
  EXPECT_EQ(Names(off).size(), 2u);
  EXPECT_TRUE(Names(hidden).empty());
}
