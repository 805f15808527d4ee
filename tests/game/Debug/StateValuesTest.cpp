/*
 * Collects the state of a scene as one JSON object and checks its player, inventory, record,
 * enemies and pickups sections. One helper builds an object for each scene section and then
 * triggers a load. The tests compare the full world, the world after a death and a taken pickup,
 * and a scene with nothing in it.
 */
#include "game/Debug/StateValues.h"

#include "../GameTest.h"
#include "framework/health/Health.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Players/PlayerData.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using nlohmann::json;

class StateValuesTest : public GameTest {
protected:
  // The load comes last so that the inventory already exists to hear it. The player's x of
  // 1.000049 lies less than half of 1e-4 above 1, so it must round to 1.0.
  void BuildWorld() {
    Build(R"({"name": "Player", "tag": "Player", "position": [1.000049, 0, -2.5], "components": [
        {"type": "Character"}, {"type": "Health", "InitialHealth": 7.5, "MaximumHealth": 10}]})");
    Build(R"({"name": "Zombie", "position": [3, 0, 4], "components": [
        {"type": "Character", "CharacterType": 1}, {"type": "Health", "InitialHealth": 5, "MaximumHealth": 5}]})");
    Build(R"({"name": "Scrap", "position": [0.5, 0, 0.5], "components": [{"type": "ContactPicker"}]})");
    Build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})");
    GameEvent::Trigger("Load");
  }
};
} // namespace

TEST_F(StateValuesTest, PlayerInventoryRecordEnemiesAndPickupsAreCollected) {
  BuildWorld();
  json v = StateValues::Collect(GetScene());

  EXPECT_EQ(v["player"]["position"], (json{1.0, 0.0, -2.5})) << "rounded to 1e-4";
  EXPECT_EQ(v["player"]["health"], 7.5);
  EXPECT_EQ(v["inventory"]["caps"], 0);
  EXPECT_EQ(v["inventory"]["weapons"], (json{"Club", "Pistol_Eagle"}));
  EXPECT_EQ(v["record"]["Day"], 1);
  EXPECT_EQ(v["record"]["UnclockedWeapons"], (json{"Club", "Pistol_Eagle"}));
  EXPECT_FALSE(v["record"].contains("RateUsLastTime")) << "a wall-clock date would make every run differ";
  // The arrays are spelled out because the JSON library reads a braced list of pairs that start
  // with a string as an object: {{"Scrap", x}} would become a key with a value.
  EXPECT_EQ(v["enemies"], json::array({json::array({"Zombie", {3.0, 0.0, 4.0}, 5.0})}));
  EXPECT_EQ(v["pickups"], json::array({json::array({"Scrap", {0.5, 0.0, 0.5}})}));
}

TEST_F(StateValuesTest, DeadEnemiesAndTakenPickupsLeaveTheValues) {
  BuildWorld();
  // The enemy goes by dying and the pickup by being switched off. Both lists must then be empty
  // arrays, not null.
  GetScene().Find("Zombie")->Get<Health>()->Kill(nullptr);
  GetScene().Find("Scrap")->SetActive(false);
  json v = StateValues::Collect(GetScene());
  EXPECT_EQ(v["enemies"], json::array());
  EXPECT_EQ(v["pickups"], json::array());
}

TEST_F(StateValuesTest, AnEmptySceneGivesNullsAndNeverCreatesThePlayerRecord) {
  // Instance() creates the record on demand, so collecting has to check for one first. Exists() is
  // asked after the collection to prove that it made none.
  PlayerData::ResetForTests();
  json v = StateValues::Collect(GetScene());
  EXPECT_TRUE(v["player"].is_null());
  EXPECT_TRUE(v["inventory"].is_null());
  EXPECT_TRUE(v["record"].is_null());
  EXPECT_FALSE(PlayerData::Exists());
}
