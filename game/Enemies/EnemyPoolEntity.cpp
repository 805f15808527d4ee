/*
 * Reads one pool setting from JSON and finds the name that keys its pool: a string prefab is a
 * template id to load, while an object prefab is itself the node to search.
 */
#include "game/Enemies/EnemyPoolEntity.h"

#include "game/Enemies/EnemyTemplate.h"

namespace game {

std::string EnemyPoolEntity::EnemyName() const {
  if (EnemyPrefab.is_string()) return EnemyTemplate::NameOf(EnemyPrefab.get<std::string>());
  return EnemyTemplate::NameIn(EnemyPrefab);
}

void from_json(const nlohmann::json& j, EnemyPoolEntity& e) {
  e.EnemyPrefab = j.at("EnemyPrefab");
  // Checked on reading because EnemyName takes whatever isn't a string for a node.
  if (!e.EnemyPrefab.is_string() && !e.EnemyPrefab.is_object())
    throw std::invalid_argument("EnemyPrefab must be a template id or a template node");
  if (j.contains("InitialSize")) j.at("InitialSize").get_to(e.InitialSize);
}

} // namespace game
