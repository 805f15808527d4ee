#pragma once
#include "framework/Namespace.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

class Character;
class Health;

/// Raised on the bus when a character's health runs out. Pointers are valid during delivery.
struct CharacterDeathEvent {
  /// The character that died.
  Character* character = nullptr;
  /// True for a player character, false for an AI (an enemy).
  bool isPlayer = false;
  /// Whoever dealt the last damage (a projectile's or weapon's owner), or null.
  SceneObject* killer = nullptr;
  Health* health = nullptr;
};

/// Raised on the bus whenever a Health takes damage or is healed (feedbacks and bars listen).
struct HealthChangeEvent {
  Health* health = nullptr;
  /// Health before and after the change, and the maximum.
  float previous = 0;
  float current = 0;
  float maximum = 0;
  /// Damage dealt (positive) or health received (negative).
  float amount = 0;
  bool crit = false;
  SceneObject* instigator = nullptr;
};

} // namespace framework
