#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

/// One entry of a roster: which enemy and how many of it.
struct EnemyToSpawn {
  /// Template id of the enemy (assets/templates/<id>.json); its `_enemyName` is what rosters hold.
  std::string Prefab;
  /// How many of it; 0 or below: none.
  int Count = 0;
};

/// JSON: {"Prefab": "enemies/Zombie", "Count": 3}.
void from_json(const nlohmann::json& j, EnemyToSpawn& e);

} // namespace game
