#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

/// One collider as the debug overlay draws it: the shape at its world pose, scale already applied.
struct DebugShape {
  ColliderShape shape = ColliderShape::Box;
  /// World pose of the shape's centre (translation and rotation only).
  Mat4 world{1.0f};
  /// Box: full size. Sphere: (2r, 2r, 2r). Capsule: (2r, height, 2r).
  Vec3 size{1};
  bool trigger = false;
  int layer = 0;
};

} // namespace engine
