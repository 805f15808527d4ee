#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json.hpp>

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// The values the per-second state hash covers, read from the running scene: the player's
/// position and health, the inventory, the player record, living enemies, pick-ups on the
/// ground and the current quest events. Floats are
/// rounded; lists are in scene order, so the same run gives the same values.
class StateValues {
public:
  static nlohmann::json Collect(const Scene& scene);
  static nlohmann::json Player(const Scene& scene);
  /// Caps, carried resources, ammunition and equipped weapons of the scene's inventory.
  static nlohmann::json Inventory(const Scene& scene);
  static nlohmann::json Enemies(const Scene& scene);
  static nlohmann::json Pickups(const Scene& scene);
  /// The events manager's current events: id, quest type and whether completed; null without one.
  static nlohmann::json Events(const Scene& scene);
};

} // namespace game
