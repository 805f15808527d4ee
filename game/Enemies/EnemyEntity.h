#pragma once
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// One enemy of the enemy database.
struct EnemyEntity {
  /// The enemy's id.
  std::string EnemyId;
  /// Template id of the enemy.
  std::string Prefab;
};

} // namespace game
