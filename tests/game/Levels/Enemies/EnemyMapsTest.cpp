/*
 * Checks the enemy areas of the outskirts and plays the sample enemy map. The first test compares
 * data: area positions, roster counts and pool sizes. The second lays the same areas over the
 * loaded outskirts scene and probes for obstacles with spheres. The third runs the sample map
 * until the areas are filled, the enemies are in their expected states and the survivor has been
 * hurt.
 */
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "framework/ai/Brain.h"
#include "framework/health/Health.h"
#include "game/Enemies/EnemyManager.h"
#include "game/Enemies/EnemyTemplate.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/GameTest.h"
#include "game/Levels/Enemies/SpawnArea.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Players/PlayerData.h"

#include <array>
#include <map>
#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class EnemyMapsTest : public GameTest {
protected:
  // Joins the text of the logged errors, so that a failed expectation of zero errors prints what
  // they were.
  std::string Errors() const {
    std::string all;
    for (const LogLine& l : log->lines)
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }
};
} // namespace

TEST_F(EnemyMapsTest, TheOutskirtsStreetsHaveAreasOfBothKindsAndAPoolForEveryName) {
  ASSERT_NE(Build(R"({"template": "outskirts/Enemies"})"), nullptr);
  std::vector<SpawnArea*> areas = GetScene().FindAll<SpawnArea>();
  EXPECT_GE(areas.size(), 10u);
  std::map<AreaTypes, int> kinds;
  std::map<std::string, int> placesByName;
  for (SpawnArea* a : areas) {
    ++kinds[a->AreaType];
    const Vec3 p = a->GetTransform().Position();
    EXPECT_TRUE(p.x >= 40 && p.x <= 140 && p.z > -495 && p.z <= -340) << a->Object().Name();
    // Adds up the places over the whole map: areas asking for 3 and 4 of the same enemy give 7
    // under its name, the number its pool must hold from the start.
    for (const EnemyToSpawn& e : a->EnemiesToSpawn) placesByName[EnemyTemplate::NameOf(e.Prefab)] += e.Count;
  }
  EXPECT_GE(kinds[AreaTypes::Rect], 3);
  EXPECT_GE(kinds[AreaTypes::List], 3);

  EnemyManager& pools = *GetScene().FindFirst<EnemyManager>();
  SpawnAreaManager& rules = *GetScene().FindFirst<SpawnAreaManager>();
  EXPECT_EQ(rules.WeaponLevelToSpawnStrongZombie, 9);
  EXPECT_FLOAT_EQ(rules.StrongZombiePrefabSpawnChance, 25);
  // Adding 0 changes no count but creates the entry, so the strong enemy is checked for a pool
  // even if no area lists it.
  placesByName[EnemyTemplate::NameOf(rules.StrongZombiePrefab)] += 0;
  for (auto& [name, places] : placesByName) {
    ASSERT_NE(pools.Pool(name), nullptr) << name;
    // Every area of the streets out at once needs no pool to grow (strong swaps aside).
    if (name != "Brute") {
      EXPECT_GE(pools.Pool(name)->EnemiesInPool.size(), static_cast<size_t>(places)) << name;
    }
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0) << Errors();
}

TEST_F(EnemyMapsTest, OnTheOutskirtsMapListAreasStandInTheOpenAndRectAreasAreMostlyFree) {
  ASSERT_TRUE(Templates::LoadScene("outskirts"));
  ASSERT_NE(Build(R"({"template": "outskirts/Enemies"})"), nullptr);
  StepFrames(1);
  const LayerMask obstacles = Layers::Mask({"Obstacles"});
  // Only whether the count is zero matters below, so two slots are enough.
  std::array<Collider*, 2> hits{};
  for (SpawnArea* a : GetScene().FindAll<SpawnArea>()) {
    const Vec3 c = a->GetTransform().Position();
    if (a->AreaType == AreaTypes::List) {
      EXPECT_EQ(Physics::OverlapSphere(c, 1, hits, obstacles), 0) << a->Object().Name();
      continue;
    }
    int free = 0, all = 0;
    // Probes a grid one unit apart, both edges included, with the area's height running along z.
    // An area of 10 by 6 gets 11 times 7, or 77 probes.
    for (float x = -a->Area.width / 2; x <= a->Area.width / 2; x += 1)
      for (float z = -a->Area.height / 2; z <= a->Area.height / 2; z += 1, ++all)
        free += Physics::OverlapSphere(c + Vec3(x, 0, z), 1, hits, obstacles) == 0;
    // Compares whole numbers to avoid a division: with 77 probes, 58 free ones pass (232 over 231)
    // and 57 do not (228).
    EXPECT_GT(free * 4, all * 3) << a->Object().Name(); // three quarters of the rectangle is open street
  }
}

TEST_F(EnemyMapsTest, TheSampleMapStartsAndFillsBothAreasOnceTheTutorialAllowsEnemies) {
  ASSERT_TRUE(Templates::LoadScene("samples/enemies"));
  StepSeconds(0.5f); // the start-up waits, then "Load" reads a new player's record
  // Set only after the load, which would otherwise put the stage back to that of a new player.
  PlayerData::Instance().TutorialStage = 5;
  StepSeconds(1.1f);
  int placed = 0;
  for (SpawnArea* a : GetScene().FindAll<SpawnArea>()) {
    EXPECT_TRUE(a->SpawnPointIsActive()) << a->Object().Name();
    placed += static_cast<int>(a->SpawnedEnemies().size());
  }
  // The total over both areas, so it also fails if one place stays empty or is filled twice.
  EXPECT_EQ(placed, 7);
  StepSeconds(5);
  // The street is out of the survivor's sight; the doorway is close enough to come for them.
  for (auto& e : GetScene().Find("Street")->Get<SpawnArea>()->SpawnedEnemies())
    EXPECT_EQ(e->Object().Get<Brain>()->CurrentStateName(), "Patrol");
  for (auto& e : GetScene().Find("Doorway")->Get<SpawnArea>()->SpawnedEnemies())
    EXPECT_TRUE(e->Object().Get<Brain>()->CurrentStateName() == "Chase" ||
                e->Object().Get<Brain>()->CurrentStateName() == "Attack");
  Health& survivor = *GetScene().Find("Player")->Get<Health>();
  // Stops at the first loss of health and gives up after 600 frames; the comparison below then
  // tells the two endings apart.
  for (int i = 0; i < 60 * 10 && survivor.CurrentHealth() == survivor.MaximumHealth; ++i) StepFrames(1);
  EXPECT_LT(survivor.CurrentHealth(), survivor.MaximumHealth);
  EXPECT_EQ(log->Count(LogLevel::Error), 0) << Errors();
}
