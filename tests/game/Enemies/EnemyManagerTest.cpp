/*
 * Fills enemy pools from JSON settings, then takes enemies out and gives them back while checking
 * counts, order and parents. Each pool is looked up by enemy name and keeps two lists, the idle
 * enemies and the ones handed out; a request moves an enemy to the second list, making a new one
 * if none is idle. Handing out does not switch an enemy on, and an enemy is despawned by its own
 * call before the manager takes it back.
 */
#include "EnemyTestWorld.h"
#include "engine/scene/Templates.h"

#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class EnemyManagerTest : public EnemyTestWorld {
protected:
  // Gives text for null as well, so a failed request shows up as a readable mismatch and not a
  // crash.
  static std::string NameOf(SpawnedEnemy* e) { return e ? e->Object().Name() : "(none)"; }
};
} // namespace

TEST_F(EnemyManagerTest, PoolsAreFilledAtStartWithIdleEnemiesUnderTheManager) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 3},
                                {"EnemyPrefab": "test/Ragdoll", "InitialSize": 2},
                                {"EnemyPrefab": "test/Strong"}])");
  ASSERT_NE(m.Pool("Walker"), nullptr);
  EXPECT_EQ(m.Pool("Walker")->EnemiesInPool.size(), 3u);
  EXPECT_EQ(m.Pool("Ragdoll")->EnemiesInPool.size(), 2u);
  EXPECT_EQ(m.Pool("Strong")->EnemiesInPool.size(), 10u); // the default size
  for (auto& r : m.Pool("Walker")->EnemiesInPool) {
    EXPECT_FALSE(r->Object().ActiveSelf());
    EXPECT_EQ(r->Object().Parent(), &m.Object());
    EXPECT_FALSE(r->EnemyDead());
  }
  EXPECT_TRUE(m.Pool("Walker")->SpawnedEnemies.empty());
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(EnemyManagerTest, ForASharedNameTheFirstSettingFillsAndGrowsThePool) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": {"template": "test/Walker", "name": "First"}, "InitialSize": 2},
                                {"EnemyPrefab": {"template": "test/Walker", "name": "Second"}, "InitialSize": 3}])");
  EXPECT_EQ(m.Pool("Walker")->EnemiesInPool.size(), 2u);
  // The pool holds two, so the third request has to grow it. That enemy must come from the first
  // setting too, which shows in its name.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(NameOf(m.SpawnEnemy("Walker")), "First") << i;
  EXPECT_EQ(GetScene().Find("EnemyManager/Second"), nullptr);
  EXPECT_EQ(m.Pool("Walker")->SpawnedEnemies.size(), 3u);
}

TEST_F(EnemyManagerTest, AnEmptyPoolGrowsByOneEnemyPerRequest) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 0}])");
  ASSERT_NE(m.Pool("Walker"), nullptr);
  EXPECT_TRUE(m.Pool("Walker")->EnemiesInPool.empty());
  SpawnedEnemy* e = m.SpawnEnemy("Walker");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->EnemyName(), "Walker");
  EXPECT_FALSE(e->Object().ActiveSelf()); // still despawned: placing it is the caller's job
  EXPECT_TRUE(m.Pool("Walker")->EnemiesInPool.empty());
  EXPECT_EQ(m.Pool("Walker")->SpawnedEnemies.size(), 1u);
  // The enemy made on request sits under the manager just like those made at the start.
  EXPECT_EQ(m.Object().ChildCount(), 1u);
}

TEST_F(EnemyManagerTest, TheEnemyGivenBackLastIsHandedOutFirst) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 3}])");
  SpawnedEnemy* a = m.SpawnEnemy("Walker");
  SpawnedEnemy* b = m.SpawnEnemy("Walker");
  ASSERT_NE(a, b);
  // All enemies are despawned before any goes back, so the order of return is set by the two calls
  // below alone.
  for (SpawnedEnemy* e : {a, b}) e->DeSpawn();
  m.DespawnEnemy(a);
  m.DespawnEnemy(b);
  // The pool works as a stack: a went back first and b second, so b comes out before a. The third
  // enemy, never handed out, waits beneath them.
  EXPECT_EQ(m.SpawnEnemy("Walker"), b);
  EXPECT_EQ(m.SpawnEnemy("Walker"), a);
}

TEST_F(EnemyManagerTest, AForeignEnemyOfAKnownNameIsTakenIn) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 1}])");
  // Made outside the manager and with no parent. Initialize and DeSpawn bring it to the idle state
  // of a pooled enemy before it is handed over.
  SceneObject* stray = Templates::Instantiate("test/Walker", nullptr, Vec3(3, 0, 3));
  SpawnedEnemy* e = stray->Get<SpawnedEnemy>();
  e->Initialize();
  e->DeSpawn();
  m.DespawnEnemy(e);
  EXPECT_EQ(stray->Parent(), &m.Object());
  // One from the start plus the stray. As the last one in, the stray is also the next one out.
  EXPECT_EQ(m.Pool("Walker")->EnemiesInPool.size(), 2u);
  EXPECT_EQ(m.SpawnEnemy("Walker"), e);
}

TEST_F(EnemyManagerTest, UnknownNamesGetNothingAndBadSettingsAreReported) {
  EnemyManager& m = Manager(R"([{"EnemyPrefab": "test/Missing", "InitialSize": 2}, {"InitialSize": 2},
                                {"EnemyPrefab": "test/Walker", "InitialSize": 1}])");
  // The unknown template and the setting without a prefab are reported once each, and neither
  // keeps the valid third setting from getting its pool.
  EXPECT_EQ(log->Count(LogLevel::Error, "'EnemyManager' (EnemyManager): field '_poolSettings'"), 2);
  EXPECT_EQ(m.SpawnEnemy("Missing"), nullptr);
  // This template exists, but no setting names it, so there is no pool to grow.
  EXPECT_EQ(m.SpawnEnemy("Strong"), nullptr);
  // An enemy whose name has no pool is left where it is.
  SceneObject* other = Templates::Instantiate("test/Strong");
  m.DespawnEnemy(other->Get<SpawnedEnemy>());
  EXPECT_EQ(other->Parent(), nullptr);
  EXPECT_NE(m.SpawnEnemy("Walker"), nullptr);
}
