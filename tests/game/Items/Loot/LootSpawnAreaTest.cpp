/*
 * Lays loot in areas on a navigable ground and follows the pick-ups through events, refills and
 * the pool. An area rolls its table when the loaded event, a refill or a direct LoadLoot call
 * reaches it, and counts the pick-ups it laid that are still its own. Since the pool reuses
 * instances, the same object can later belong to another area, so ownership cannot rest on the
 * pointer alone. With the fixture's table each roll gives two pick-ups, which is where the
 * expected counts come from.
 */
#include "game/Items/Loot/LootSpawnArea.h"

#include "LootFixture.h"
#include "engine/nav/NavMesh.h"
#include "game/Base/GameEvent.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/PickupPool.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Loot areas on a 60 x 60 ground with a navigation mesh, so that reachable points are accepted.
class LootSpawnAreaTest : public LootTest {
protected:
  void SetUp() override {
    LootTest::SetUp();
    // The ground has to stand before the mesh is built from the scene, or there would be nothing
    // to walk on.
    Ground(0, 0, 0, 60);
    NavMeshSettings nav;
    nav.cellSize = 0.4f;
    nav.tileSize = 48;
    ASSERT_TRUE(NavMesh::BuildFromScene(nav));
    Build(R"({"name": "Managers", "components": [{"type": "SpawnAreaManager", "LootObstaclesLayers": ["Obstacles"],
              "LootCheckRadius": 0.5}]})");
    // The lowest stage at which areas scatter; the tests that don't set a stage themselves rely on
    // it.
    PlayerData::Instance().TutorialStage = 2;
  }
  // The box reaches 3 units either way in x and 2 in z from `at`. Minimum and maximum offset are
  // equal, so the drawn height is fixed and can be checked exactly.
  LootSpawnArea& Area(const Vec3& at) {
    return *Build({{"name", "Loot"},
                   {"position", at},
                   {"components",
                    {{{"type", "LootSpawnArea"},
                      {"_spawnType", "LootTableSO"},
                      {"_lootTableScriptableObject", "Items/Loot/TestLoot"},
                      {"SpawnProperties",
                       {{"Shape", "Box"},
                        {"BoxSize", {6, 0, 4}},
                        {"NormalAxisMinimumOffset", 0.25},
                        {"NormalAxisMaximumOffset", 0.25}}}}}}})
                ->Get<LootSpawnArea>();
  }
};
} // namespace

TEST_F(LootSpawnAreaTest, NothingIsScatteredBeforeTutorialStageTwo) {
  for (int stage : {0, 1, 2, 3}) {
    SCOPED_TRACE(stage);
    PlayerData::Instance().TutorialStage = stage;
    // Places the areas at x = -18, -6, 6 and 18, all well inside the 60 wide ground.
    LootSpawnArea& area = Area(Vec3(stage * 12.0f - 18, 0, 0));
    SpawnAreasEvent::Trigger(SpawnAreasEventType::Loaded);
    const int atStart = area.LiveResourceCount();
    // The stage gates a refill as well as the first load; when allowed, it replaces the loot, so
    // the count stays 2 and does not become 4.
    area.OnRefill();
    EXPECT_EQ(atStart, stage > 1 ? 2 : 0);
    EXPECT_EQ(area.LiveResourceCount(), stage > 1 ? 2 : 0);
    // Removed before the next round so that its loaded event reaches just the new area.
    Destroy(&area.Object());
    StepFrames(1);
  }
}

TEST_F(LootSpawnAreaTest, PickUpsLieInTheAreaRaisedByTheOffsetWithTheirQuantities) {
  const Vec3 centre(5, 0, -4);
  LootSpawnArea& area = Area(centre);
  SpawnAreasEvent::Trigger(SpawnAreasEventType::Loaded);
  auto picks = Pickups();
  ASSERT_EQ(picks.size(), 2u);
  int total = 0;
  for (ItemPickerByTime* p : picks) {
    const Vec3 at = p->GetTransform().Position();
    EXPECT_LE(std::abs(at.x - centre.x), 3 + 1e-3);
    EXPECT_LE(std::abs(at.z - centre.z), 2 + 1e-3);
    EXPECT_NEAR(at.y, 0.25f + 0.25f, 1e-3); // the drawn offset, then raised by the minimum offset again
    EXPECT_TRUE(p->Object().FindPath("Sparkle")->ActiveSelf());
    total += p->_quantity;
  }
  // The table's quantities of 4 and 2, added up because the order of the pick-ups is not fixed.
  EXPECT_EQ(total, 6);
  EXPECT_EQ(area.LiveResourceCount(), 2);
}

TEST_F(LootSpawnAreaTest, ARefillReplacesOnlyWhatIsLeftOfItsOwnLoot) {
  LootSpawnArea& a = Area(Vec3(-10, 0, 0));
  LootSpawnArea& b = Area(Vec3(10, 0, 0));
  a.LoadLoot();
  // Only `a` has laid loot so far, so whichever comes first is one of its two.
  ItemPickerByTime* taken = Pickups().front();
  PickupPool::Remove(taken->Object()); // picked up: back to the pool
  EXPECT_EQ(a.LiveResourceCount(), 1);
  b.LoadLoot(); // the pool hands the picked one out again, to the other area
  EXPECT_TRUE(taken->Object().ActiveSelf());
  EXPECT_EQ(b.LiveResourceCount(), 2);

  // `a` once laid `taken`, which now lies in `b`. The refill must remove just the one pick-up
  // still belonging to `a`, then lay two new ones; clearing by remembered pointer would rob `b`.
  a.OnRefill();
  EXPECT_EQ(b.LiveResourceCount(), 2);
  EXPECT_TRUE(taken->Object().ActiveSelf());
  EXPECT_EQ(a.LiveResourceCount(), 2);
  EXPECT_EQ(Pickups().size(), 4u);
}

// The wreck covers 15 to 25 in x and z, the area only 17 to 23 and 18 to 22, so no point is free
// even with the 0.5 check radius. The roll is still laid out in full, inside the box.
TEST_F(LootSpawnAreaTest, AnAreaWhollyBlockedStillLaysOutItsRoll) {
  Build(R"({"name": "Wreck", "layer": "Obstacles", "position": [20, 1, 20], "components": [
      {"type": "Collider", "shape": "box", "size": [10, 2, 10]}]})");
  LootSpawnArea& area = Area(Vec3(20, 0, 20));
  area.LoadLoot();
  auto picks = Pickups();
  ASSERT_EQ(picks.size(), 2u);
  for (ItemPickerByTime* p : picks) {
    EXPECT_LE(std::abs(p->GetTransform().Position().x - 20), 3 + 1e-3);
    EXPECT_LE(std::abs(p->GetTransform().Position().z - 20), 2 + 1e-3);
  }
}

TEST_F(LootSpawnAreaTest, AMissingSharedTableIsReportedAndScattersNothing) {
  Build(R"({"name": "Broken", "components": [{"type": "LootSpawnArea", "_spawnType": "LootTableSO"}]})");
  // Reported when the component is built, before any event asks for loot.
  EXPECT_EQ(log->Count(LogLevel::Error, "_lootTableScriptableObject"), 1);
  SpawnAreasEvent::Trigger(SpawnAreasEventType::Loaded);
  EXPECT_TRUE(Pickups().empty());
}

TEST_F(LootSpawnAreaTest, EveryRefillOfTheDayRenewsTheLoot) {
  WriteSave("PlayerData.playerData", R"({"TutorialStage": 2})"); // "Load" reads the stage back
  LootSpawnArea& area = Area(Vec3(0));
  GameEvent::Trigger("Load");
  auto first = Pickups();
  ASSERT_EQ(first.size(), 2u);
  // Serials are noted before the refill because the pool may hand back the same objects, whose
  // addresses would then prove nothing.
  std::vector<uint32_t> lives;
  for (auto* p : first) lives.push_back(p->SpawnSerial());
  GameEvent::Trigger("Refill");
  EXPECT_EQ(area.LiveResourceCount(), 2);
  EXPECT_EQ(Pickups().size(), 2u);
  for (size_t i = 0; i < first.size(); ++i) EXPECT_NE(first[i]->SpawnSerial(), lives[i]); // each one laid anew
}
