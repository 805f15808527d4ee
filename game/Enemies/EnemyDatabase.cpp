#include "game/Enemies/EnemyDatabase.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game {

const EnemyEntity* EnemyDatabase::Find(const std::string& enemyId) const {
  for (const EnemyEntity& e : Enemies)
    if (e.EnemyId == enemyId) return &e;
  return nullptr;
}

bool EnemyDatabase::FromAsset(const nlohmann::json& j, const std::string& name, EnemyDatabase& out,
                              std::string& error) {
  auto list = j.is_object() ? j.find("Enemies") : j.end();
  if (!j.is_object() || list == j.end() || !list->is_array()) {
    error = "an enemy database needs an 'Enemies' list";
    return false;
  }
  for (const nlohmann::json& e : *list) {
    const bool ok = e.is_object() && e.contains("EnemyId") && e["EnemyId"].is_string() && e.contains("Prefab") &&
                    e["Prefab"].is_string();
    if (!ok) {
      Log::Error("Enemy database '{0}': an entry without a text EnemyId and Prefab is left out: {1}", name, e.dump());
      continue;
    }
    out.Enemies.push_back({e["EnemyId"].get<std::string>(), e["Prefab"].get<std::string>()});
  }
  return true;
}

} // namespace game
