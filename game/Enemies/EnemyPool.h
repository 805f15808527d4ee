#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"

#include <vector>

namespace game {

class SpawnedEnemy;

/// The enemies of one name.
struct EnemyPool {
  /// Idle enemies (inactive, under the manager), used as a stack: the last pushed goes out first.
  std::vector<Ref<SpawnedEnemy>> EnemiesInPool;
  /// Enemies handed out and not given back yet.
  std::vector<Ref<SpawnedEnemy>> SpawnedEnemies;
};

} // namespace game
