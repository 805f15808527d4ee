/*
 * Checks the rules by which the area manager allows enemies and loot and decides whether a place
 * goes to a strong enemy. The tutorial stage governs the first, the light gun's level and a
 * percentage chance the second; tests set these before asking. The last two tests go on through a
 * spawn area's refill to see which enemies a roster really gets.
 */
#include "../../Enemies/EnemyTestWorld.h"
#include "engine/core/Rng.h"
#include "game/Levels/Enemies/SpawnArea.h"

#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class SpawnAreaManagerTest : public EnemyTestWorld {};

// Asks once per place and counts each true as 1.
int StrongPlaces(SpawnAreaManager& m, int places) {
  int strong = 0;
  for (int i = 0; i < places; ++i) strong += m.NeedToSpawnStrongZombie();
  return strong;
}
} // namespace

TEST_F(SpawnAreaManagerTest, EnemiesNeedTutorialStageThreeAndLootStageTwo) {
  SpawnAreaManager& m = AreaManager();
  struct Case {
    int stage;
    bool enemies;
    bool loot;
  };
  // The two gates open one stage apart, so stage 2 is the case that tells them apart: loot but no
  // enemies.
  for (Case c :
       {Case{0, false, false}, Case{1, false, false}, Case{2, false, true}, Case{3, true, true}, Case{5, true, true}}) {
    PlayerData::Instance().TutorialStage = c.stage;
    EXPECT_EQ(m.CanSpawnEnemies(), c.enemies) << c.stage;
    EXPECT_EQ(m.CanSpawnLoot(), c.loot) << c.stage;
  }
}

TEST_F(SpawnAreaManagerTest, StrongEnemiesComeWithTheLevelAndAtTheirChance) {
  SpawnAreaManager& m = AreaManager(R"("StrongZombiePrefab": "test/Strong", "WeaponLevelToSpawnStrongZombie": 9)");
  struct Case {
    int level;
    float chance;
    int minStrong;
    int maxStrong;
  };
  // Level 8 is just below the limit, 9 is on it and 12 above. At 25 percent, 400 places average
  // 100 strong ones with a standard deviation of about 8.7, so 70 to 130 leaves over three
  // deviations on each side.
  for (Case c :
       {Case{8, 100, 0, 0}, Case{9, 100, 400, 400}, Case{12, 100, 400, 400}, Case{9, 0, 0, 0}, Case{9, 25, 70, 130}}) {
    lightGunLevel = c.level;
    m.StrongZombiePrefabSpawnChance = c.chance;
    const int strong = StrongPlaces(m, 400);
    EXPECT_GE(strong, c.minStrong) << c.level << " " << c.chance;
    EXPECT_LE(strong, c.maxStrong) << c.level << " " << c.chance;
  }
}

TEST_F(SpawnAreaManagerTest, BelowTheLevelNoNumberIsDrawn) {
  SpawnAreaManager& m = AreaManager(R"("StrongZombiePrefab": "test/Strong", "StrongZombiePrefabSpawnChance": 50)");
  lightGunLevel = 8;
  // The same seed gives the same sequence. Had the call below used up a number, `next` would be
  // the second of the sequence and would differ from the first one drawn after seeding again.
  Rng::Main().Seed(5);
  m.NeedToSpawnStrongZombie();
  const float next = Rng::Main().Value();
  Rng::Main().Seed(5);
  EXPECT_EQ(Rng::Main().Value(), next);
}

TEST_F(SpawnAreaManagerTest, AFullChanceMakesEveryRosterPlaceStrong) {
  // Each pool starts with a single enemy while the area needs three, so filling it also depends on
  // the pools supplying more.
  Manager(R"([{"EnemyPrefab": "test/Walker", "InitialSize": 1}, {"EnemyPrefab": "test/Strong", "InitialSize": 1}])");
  AreaManager(R"("StrongZombiePrefab": "test/Strong", "StrongZombiePrefabSpawnChance": 100)");
  lightGunLevel = 9;
  SpawnArea& area = *Build(R"({"name": "Area", "components": [{"type": "Collider", "isTrigger": true},
      {"type": "SpawnArea", "AreaType": "List", "EnemiesToSpawn": [{"Prefab": "test/Walker", "Count": 3}]}]})")
                         ->Get<SpawnArea>();
  area.OnRefill();
  EXPECT_EQ(area.AliveEnemyNames(), (std::vector<std::string>{"Strong", "Strong", "Strong"}));
  lightGunLevel = 1;
  // A refill replaces the living enemies instead of adding to them: three walkers, with no strong
  // ones left over.
  area.OnRefill();
  EXPECT_EQ(area.AliveEnemyNames(), (std::vector<std::string>{"Walker", "Walker", "Walker"}));
}

TEST_F(SpawnAreaManagerTest, AChanceWithoutAStrongTemplateIsReportedAndKeepsOrdinaryEnemies) {
  // The missing template is reported once, when the manager is built, before any enemy is asked
  // for.
  AreaManager(R"("StrongZombiePrefabSpawnChance": 100)");
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'StrongZombiePrefab'"), 1);
  lightGunLevel = 9;
  SpawnArea& area = *Build(R"({"name": "Area", "components": [{"type": "Collider", "isTrigger": true},
      {"type": "SpawnArea", "AreaType": "List", "EnemiesToSpawn": [{"Prefab": "test/Walker", "Count": 2}]}]})")
                         ->Get<SpawnArea>();
  // Level and chance both call for strong enemies here, but with no template to use the roster's
  // own walkers fill the places.
  area.OnRefill();
  EXPECT_EQ(area.AliveEnemyNames(), (std::vector<std::string>{"Walker", "Walker"}));
}
