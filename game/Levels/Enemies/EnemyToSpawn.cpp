/*
 * Reads one roster entry; at() throws when either key is missing.
 */
#include "game/Levels/Enemies/EnemyToSpawn.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& j, EnemyToSpawn& e) {
  j.at("Prefab").get_to(e.Prefab);
  j.at("Count").get_to(e.Count);
}

} // namespace game
