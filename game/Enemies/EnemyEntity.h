#pragma once
#include <string>

/// One enemy of the enemy database.
struct EnemyEntity {
  /// The enemy's id.
  std::string EnemyId;
  /// Template id of the enemy.
  std::string Prefab;
};
