/*
 * Drives loot areas through game events alone and reads how many pick-ups each has alive. SetUp
 * builds the ground and the manager that passes the events on; the test then compares an ordinary
 * area, one with its component disabled and one whose object is inactive.
 */
#include "../../Items/Loot/LootFixture.h"
#include "game/Base/GameEvent.h"
#include "game/Items/Loot/LootSpawnArea.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The manager's part in the loot areas: "Load" scatters, "Refill" replaces, "Save" does nothing.
class SpawnAreaManagerLootTest : public LootTest {
protected:
  void SetUp() override {
    LootTest::SetUp();
    Ground(0, 0, 0, 40);
    Build(R"({"name": "Managers", "components": [{"type": "SpawnAreaManager"}]})");
  }
  // Each box is 4 wide and the test places the centres 8 apart, so the areas span x -10 to -6, -2
  // to 2 and 6 to 10 and never overlap.
  LootSpawnArea& Area(const Vec3& at) {
    return *Build({{"name", "Loot"},
                   {"position", at},
                   {"components",
                    {{{"type", "LootSpawnArea"},
                      {"_spawnType", "LootTableSO"},
                      {"_lootTableScriptableObject", "Items/Loot/TestLoot"},
                      {"SpawnProperties", {{"Shape", "Box"}, {"BoxSize", {4, 0, 4}}}}}}}})
                ->Get<LootSpawnArea>();
  }
};
} // namespace

TEST_F(SpawnAreaManagerLootTest, RefillReachesEveryActiveLootAreaAndSaveNone) {
  LootSpawnArea& on = Area(Vec3(-8, 0, 0));
  LootSpawnArea& off = Area(Vec3(0, 0, 0));
  LootSpawnArea& hidden = Area(Vec3(8, 0, 0));
  off.SetEnabled(false);
  hidden.Object().SetActive(false);
  GameEvent::Trigger("Load");
  PlayerData::Instance().TutorialStage = 2; // the load read a new player's record
  GameEvent::Trigger("Save");
  // The sum covers both events so far: the load ran at a new player's stage, which allows no loot,
  // and saving scatters nothing.
  EXPECT_EQ(on.LiveResourceCount() + off.LiveResourceCount() + hidden.LiveResourceCount(), 0);
  GameEvent::Trigger("Refill");
  EXPECT_EQ(on.LiveResourceCount(), 2);
  EXPECT_EQ(off.LiveResourceCount(), 2); // switched off, but its object is active
  EXPECT_EQ(hidden.LiveResourceCount(), 0);
}
