#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <glm/vec2.hpp>

namespace game {

/// One upgrade level of a weapon.
struct WeaponLevel {
  /// Damage of one hit: x the smallest, y the largest (both inclusive).
  glm::ivec2 DamageMinMax{1, 1};
  /// Ammunition capacity; 0 or less hides the capacity line on the workbench.
  int32_t Ammo = 0;
  /// Chance of a critical hit, percent 0 to 100.
  float CritChance = 0;
  /// Bottle caps for the upgrade from this level to the next.
  int32_t CostForNextLevel = 0;

  bool operator==(const WeaponLevel&) const = default;
};

} // namespace game
