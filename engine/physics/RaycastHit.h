#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

/// What a ray or sphere cast hit. `collider` is valid until that collider is destroyed; read the
/// hit in the frame of the query.
struct RaycastHit {
  /// Contact point on the surface that was hit, in world space.
  Vec3 point{0};
  /// Surface normal at the contact, unit length, pointing back towards the caster.
  Vec3 normal{0};
  /// Distance from the origin along the direction (for sphere casts: how far the centre travelled).
  float distance = 0;
  Collider* collider = nullptr;
};

} // namespace engine
