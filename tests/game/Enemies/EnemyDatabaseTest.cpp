/*
 * Loads an enemy database from JSON written by the test and checks which entries survive, how they
 * are found by id and what is logged.
 */
#include "game/Enemies/EnemyDatabase.h"

#include "engine/assets/Assets.h"
#include "game/GameTest.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class EnemyDatabaseTest : public GameTest {};
} // namespace

TEST_F(EnemyDatabaseTest, ListsItsEnemiesAndLeavesBadEntriesOut) {
  UseTempAssets();
  // Two of the four entries are kept. The numeric id and the entry without a prefab cost one error
  // each, and the faulty "Brute" does not block the valid one after it.
  PutAsset("Enemies/EnemyDatabase", nlohmann::json::parse(R"({"Enemies": [
      {"EnemyId": "Zombie", "Prefab": "enemies/Zombie"}, {"EnemyId": 3, "Prefab": "enemies/Runner"},
      {"EnemyId": "Brute"}, {"EnemyId": "Brute", "Prefab": "enemies/Brute"}]})"));
  PutAsset("Enemies/Broken", nlohmann::json::parse(R"({"Monsters": []})"));
  const auto db = Assets::Load<EnemyDatabase>("Enemies/EnemyDatabase");
  ASSERT_NE(db, nullptr);
  ASSERT_EQ(db->Enemies.size(), 2u);
  EXPECT_EQ(db->Find("Brute")->Prefab, "enemies/Brute");
  EXPECT_EQ(db->Find("Runner"), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "Enemy database 'EnemyDatabase'"), 2);
  // A file without an "Enemies" list gives no database at all, not an empty one.
  EXPECT_EQ(Assets::Load<EnemyDatabase>("Enemies/Broken"), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "Enemies/Broken.json"), 1);
}
