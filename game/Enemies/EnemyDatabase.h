#pragma once
#include "game/Enemies/EnemyEntity.h"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace game {

/// A data asset listing enemies by id. Nothing in the game consults it (the pools are configured
/// on the enemy manager); it is kept for tools that want the list.
///
/// JSON: {"Enemies": [{"EnemyId": "Zombie", "Prefab": "enemies/Zombie"}]}
struct EnemyDatabase {
  std::vector<EnemyEntity> Enemies;

  /// The record of an id, or null.
  const EnemyEntity* Find(const std::string& enemyId) const;
  /// Assets::Load hook: entries without a string EnemyId and Prefab are reported and left out.
  static bool FromAsset(const nlohmann::json& j, const std::string& name, EnemyDatabase& out, std::string& error);
};

} // namespace game
