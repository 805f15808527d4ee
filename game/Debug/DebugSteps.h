#pragma once
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"

#include <nlohmann/json.hpp>
#include <string>

namespace engine {
class Scene;
} // namespace engine

namespace game {

/// What a test script can do that a player cannot. Each step writes one "Debug step:" log line
/// (so a trace always shows that the run was helped) and returns false, with a warning, when its
/// target is missing; none of them throws.
class DebugSteps {
public:
  /// Raises a named game event.
  static bool RaiseEvent(const std::string& name);
  /// Puts the player (the object tagged "Player") at a point, through its motion controller when
  /// it has one so that the collision world follows.
  static bool Teleport(const Scene& scene, const Vec3& point);
  /// Adds bottle caps to the scene's inventory (which saves and tells the HUD as usual).
  static bool AddBottleCaps(const Scene& scene, int caps);
  /// Sets one scalar field of the player record and writes the record at once, so that a reload
  /// ("Load") reads the new value back.
  static bool SetRecordField(const std::string& field, const nlohmann::json& value);
  /// Damages the player's health as an unnamed hit.
  static bool DamagePlayer(const Scene& scene, float amount);
  static bool KillPlayer(const Scene& scene);
};

} // namespace game
