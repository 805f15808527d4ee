#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json.hpp>
#include <string>

namespace game {

/// One pool setting of the enemy manager.
struct EnemyPoolEntity {
  /// The enemy to create: a template id ("enemies/Zombie") or a template node that starts from
  /// one and overrides fields ({"template": "enemies/Zombie", "name": "Tough"}). Its `_enemyName`
  /// keys the pool.
  nlohmann::json EnemyPrefab;
  /// Enemies created when the manager starts.
  int InitialSize = 10;

  /// The `_enemyName` the template gives its SpawnedEnemy; empty when it has none.
  std::string EnemyName() const;
};

/// JSON: {"EnemyPrefab": "enemies/Zombie", "InitialSize": 10}; a missing size keeps the default.
void from_json(const nlohmann::json& j, EnemyPoolEntity& e);

} // namespace game
