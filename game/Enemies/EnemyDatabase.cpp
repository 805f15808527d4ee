/*
 * Reads a list of enemy records from JSON and looks them up by id with a linear search.
 */
#include "game/Enemies/EnemyDatabase.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

// The first match wins when an id is repeated. The pointer leads into the Enemies vector, so
// adding entries can invalidate it.
const EnemyEntity* EnemyDatabase::Find(const std::string& enemyId) const {
  for (const EnemyEntity& e : Enemies)
    if (e.EnemyId == enemyId) return &e;
  return nullptr;
}

bool EnemyDatabase::FromAsset(const nlohmann::json& j, const std::string& name, EnemyDatabase& out,
                              std::string& error) {
  const nlohmann::json* list = engine::FieldReader::Member(j, "Enemies");
  // Only a missing or mistyped list fails the load; an empty list succeeds, and a bad entry costs
  // just that entry.
  if (!list || !list->is_array()) {
    error = "an enemy database needs an 'Enemies' list";
    return false;
  }
  for (const nlohmann::json& e : *list) {
    EnemyEntity entry;
    if (engine::FieldReader::Read(e, "EnemyId", entry.EnemyId) != engine::FieldRead::Ok ||
        engine::FieldReader::Read(e, "Prefab", entry.Prefab) != engine::FieldRead::Ok) {
      Log::Error("Enemy database '{0}': an entry without a text EnemyId and Prefab is left out: {1}", name, e.dump());
      continue;
    }
    out.Enemies.push_back(std::move(entry));
  }
  return true;
}

} // namespace game
