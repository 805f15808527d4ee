/*
 * Checks the loot content the game ships with, not content made up by the test: it builds the
 * enemy, street loot and player templates and looks at what they hold and do. Two tests kill an
 * enemy, step the world for half a second and read the loot result left on its component. The
 * third checks where the street loot areas lie and how their sizes vary, then makes them spawn
 * through the areas event. Player progress sits in the PlayerData singleton, so the stage has to
 * be set before that event.
 */
#include "../PickupFixture.h"
#include "engine/assets/Assets.h"
#include "engine/scene/Templates.h"
#include "framework/health/Health.h"
#include "game/Items/BottleCapsGettingParticleSystem.h"
#include "game/Items/BottleCapsSpendParticleSystem.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/Loot/LootSpawnArea.h"
#include "game/Items/Loot/LootSurvival.h"
#include "game/Items/Loot/LootTableScriptableObject.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"
#include "game/Players/PlayerData.h"

#include <set>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class ShippedLootTest : public PickupTest {};
} // namespace

TEST_F(ShippedLootTest, EveryEnemyDropsFromTheZombieTableSoonAfterItDies) {
  Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [200, 1, 200]}]})");
  // The step of 30 is added before each use, so the enemies stand at x 30, 60 and 90. That keeps
  // them on the ground box, which ends at x 100, and far enough apart for the radius of 4 below to
  // tell their drops from each other.
  float x = 0;
  for (const char* enemy : {"enemies/Zombie", "enemies/Runner", "enemies/Brute"}) {
    SCOPED_TRACE(enemy);
    SceneObject* o = Templates::Instantiate(enemy, nullptr, Vec3(x += 30, 0, 0));
    ASSERT_NE(o, nullptr);
    auto* loot = o->Get<LootSurvival>();
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->LootMode, LootSurvival::SurvivalLootTableSOMode);
    ASSERT_NE(loot->SurvivalTable(), nullptr);
    StepFrames(1);
    o->Get<Health>()->Kill();
    StepSeconds(0.5f);
    ASSERT_TRUE(loot->LootTableResultToSpawn().has_value());
    // FindAll also returns what the earlier enemies dropped, so only pick-ups within 4 units of
    // this enemy's own spot are counted, and their number has to match the size of the rolled
    // result.
    int near = 0;
    for (auto* p : GetScene().FindAll<ItemPickerByTime>())
      near += math::Distance(p->GetTransform().Position(), Vec3(x, 0, 0)) < 4;
    EXPECT_EQ(near, static_cast<int>(loot->LootTableResultToSpawn()->size()));
  }
  EXPECT_EQ(log->Count(LogLevel::Error, "Loot"), 0);
}

TEST_F(ShippedLootTest, AnEnemyStillDropsFromItsTableAfterTheAssetCacheIsEmptied) {
  Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [200, 1, 200]}]})");
  SceneObject* o = Templates::Instantiate("enemies/Zombie", nullptr, Vec3(30, 0, 0));
  ASSERT_NE(o, nullptr);
  auto* loot = o->Get<LootSurvival>();
  ASSERT_NE(loot, nullptr);
  // Taken before the cache is emptied, so the later comparison is by address: an equal table
  // loaded afresh somewhere else would not pass.
  const LootTableScriptableObject* table = loot->SurvivalTable();
  ASSERT_NE(table, nullptr);
  Assets::ClearCache();
  EXPECT_EQ(loot->SurvivalTable(), table); // the enemy keeps the table it was built with
  EXPECT_FALSE(table->LootTable.Tables.empty());
  StepFrames(1);
  o->Get<Health>()->Kill();
  StepSeconds(0.5f);
  ASSERT_TRUE(loot->LootTableResultToSpawn().has_value());
  EXPECT_EQ(log->Count(LogLevel::Error, "Loot"), 0);
}

TEST_F(ShippedLootTest, TheOutskirtsLootHoldsTheStreetAreasTheCapsGettingAtTheCampAndTheSpendingOnThePlayer) {
  SceneObject* root = Templates::Build({{"template", "outskirts/Loot"}});
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  const auto areas = root->GetAllInChildren<LootSpawnArea>();
  EXPECT_GE(areas.size(), 8u);
  std::set<std::pair<float, float>> sizes;
  for (auto* a : areas) {
    const Vec3 p = a->GetTransform().Position();
    EXPECT_TRUE(p.x >= 40 && p.x <= 140 && p.z > -495 && p.z <= -340) << a->Object().Name();
    const ScatterSettings& s = a->SpawnProperties;
    // A circle is stored with its radius negated in the second place, so it can't be mistaken for
    // a box: a box of 5 by 5 gives (5, 5), a circle of radius 5 gives (5, -5). The set drops
    // repeats, so its size is the number of distinct shapes.
    sizes.insert(s.Shape == ScatterShape::Box ? std::pair(s.BoxSize.x, s.BoxSize.z)
                                              : std::pair(s.MaximumRadius, -s.MaximumRadius));
  }
  EXPECT_GE(sizes.size(), 8u); // areas of different sizes
  auto* getting = root->GetInChildren<BottleCapsGettingParticleSystem>();
  ASSERT_NE(getting, nullptr);
  EXPECT_LT(math::Distance(getting->GetTransform().Position(), Vec3(88.5f, 0.17f, -495)), 0.01f);
  ASSERT_TRUE(getting->Pooler() && getting->PoolerUI());
  // Spent caps leave from the player wherever the player pays, so that system rides with it.
  EXPECT_EQ(root->GetInChildren<BottleCapsSpendParticleSystem>(), nullptr);
  SceneObject* player = Templates::Build({{"template", "player/Player"}});
  ASSERT_NE(player, nullptr);
  auto* spending = player->GetInChildren<BottleCapsSpendParticleSystem>();
  ASSERT_TRUE(spending && spending->Pooler());
  player->GetTransform().SetPosition(Vec3(100, 0, -300));
  // The player is moved only after the system was looked up, so the expected point 1.5 above the
  // feet shows that it follows its parent.
  EXPECT_LT(math::Distance(spending->GetTransform().Position(), Vec3(100, 1.5f, -300)), 0.01f);

  // Loot comes in at the tutorial's gathering stage; no navigation mesh here, so every point is
  // a last resort, and still used.
  PlayerData::Instance().TutorialStage = 2;
  // No frame is stepped between this event and the counts below, so the areas have to spawn within
  // the call itself.
  SpawnAreasEvent::Trigger(SpawnAreasEventType::Loaded);
  for (auto* a : areas) EXPECT_GE(a->LiveResourceCount(), 1) << a->Object().Name();
}
