/*
 * Checks a wave spawner standing at (4, 0, 4) on the shared enemy ground: where a wave is placed,
 * how waves add up in one list and when the dead leave it. Spawner() first builds the area
 * manager, whose ground layers decide whether a place can be found, then the spawner, and steps
 * one frame before handing it over. The tests call SpawnWave and read the result through
 * SpawnedEnemies.
 */
#include "game/Enemies/EnemyWaveSpawner.h"

#include "EnemyTestWorld.h"
#include "framework/health/Health.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class EnemyWaveSpawnerTest : public EnemyTestWorld {
protected:
  EnemyWaveSpawner& Spawner(const char* groundLayers = R"(["Ground"])") {
    AreaManager(std::string(R"("EnemyCheckLayers": ["Ground", "Water"], "GroundLayers": )") + groundLayers);
    // One wave is 2 + 1 = 3 enemies: the entries with counts 0 and -1 must add nobody.
    SceneObject* o = Build(R"({"name": "Waves", "position": [4, 0, 4], "components": [{"type": "EnemyWaveSpawner",
        "_enemiesToSpawn": [{"Prefab": "test/Walker", "Count": 2}, {"Prefab": "test/Strong", "Count": 0},
                            {"Prefab": "test/Strong", "Count": -1}, {"Prefab": "test/Ragdoll", "Count": 1}]}]})");
    StepFrames(1);
    return *o->Get<EnemyWaveSpawner>();
  }
};
} // namespace

TEST_F(EnemyWaveSpawnerTest, AWaveStandsOnTheGroundJustOutsideTheViewAndEntriesOfCountZeroAddNobody) {
  EnemyWaveSpawner& s = Spawner();
  s.SpawnWave();
  ASSERT_EQ(s.SpawnedEnemies().size(), 3u);
  int walkers = 0;
  for (auto& r : s.SpawnedEnemies()) {
    SpawnedEnemy& e = *r;
    walkers += e.EnemyName() == "Walker";
    EXPECT_NE(e.EnemyName(), "Strong");
    EXPECT_EQ(e.Object().Parent(), &s.Object());
    EXPECT_TRUE(e.Object().ActiveSelf());
    const Vec3 p = e.GetTransform().Position();
    EXPECT_NEAR(p.y, 1, 0.05f); // one unit above the ground it was cast onto
    Vec3 lo = p - Vec3(0.2f), hi = p + Vec3(0.2f);
    EXPECT_FALSE(camera->IsVisible(lo, hi)) << p.x << ", " << p.z;
    // The ground reaches 60 units from the origin on each side, so nobody stands past its edge.
    EXPECT_LT(glm::length(Vec3(p.x, 0, p.z)), 60);
  }
  EXPECT_EQ(walkers, 2);
  s.SpawnWave();
  EXPECT_EQ(s.SpawnedEnemies().size(), 6u); // both waves in one list
}

TEST_F(EnemyWaveSpawnerTest, WithoutGroundBeyondTheViewEveryoneStandsAboveTheSpawner) {
  // Nothing here is on the Water layer, so no ground is found and (4, 0, 4) becomes (4, 1, 4).
  EnemyWaveSpawner& s = Spawner(R"(["Water"])");
  s.SpawnWave();
  for (auto& r : s.SpawnedEnemies()) EXPECT_EQ(r->GetTransform().Position(), Vec3(4, 1, 4));
}

TEST_F(EnemyWaveSpawnerTest, TheDeadAreDestroyedOnlyOnceTheirBodiesAreSwitchedOff) {
  EnemyWaveSpawner& s = Spawner();
  s.SpawnWave();
  Ref<SpawnedEnemy> victim = s.SpawnedEnemies()[0];
  // Longer than the template's 0.5 s, so that at 1.2 s the enemy is dead but still listed, and by
  // 2.7 s it is gone.
  victim->Object().Get<Health>()->DelayBeforeDestruction = 1.5f;
  victim->Object().Get<Health>()->Kill();
  StepSeconds(1.2f);
  EXPECT_EQ(s.SpawnedEnemies().size(), 3u);
  EXPECT_TRUE(victim);
  StepSeconds(1.5f);
  EXPECT_EQ(s.SpawnedEnemies().size(), 2u);
  EXPECT_FALSE(victim); // destroyed
}
