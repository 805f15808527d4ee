#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace game {

/// Reads what an enemy template says about itself without building it.
class EnemyTemplate {
public:
  /// The `_enemyName` of the template's SpawnedEnemy (a node's own value wins over the template it
  /// starts from); empty when the template can't be loaded or names none.
  static std::string NameOf(const std::string& templateId);
  /// The same for a template node (a "template" reference with overrides).
  static std::string NameIn(const nlohmann::json& node);
};

} // namespace game
