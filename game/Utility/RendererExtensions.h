#pragma once
#include "game/Base/Namespace.h"

namespace engine {
class Camera;
class Collider;
class Shape;
} // namespace engine

namespace game {

/// Frustum tests the spawners share.
class RendererExtensions {
public:
  /// True when the collider's world bounding box lies inside the camera's view or crosses its
  /// edges. False without a collider or a camera.
  static bool IsVisibleFrom(const Collider* collider, const Camera* camera);
  /// The same test for what a shape draws.
  static bool IsVisibleFrom(const Shape* renderer, const Camera* camera);
};

} // namespace game
