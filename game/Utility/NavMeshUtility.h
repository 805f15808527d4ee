#pragma once
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"

namespace game {

/// Navigation-mesh tests of the spawners and the patrol.
class NavMeshUtility {
public:
  /// Whether a path (complete or partial) leads from `startPos` to `endPos`. The end is first
  /// moved onto the mesh when the mesh lies within 0.05 units of it; the start is left as given.
  /// False when the world has no navigation mesh.
  static bool CanBeReachedOnNavmesh(const Vec3& startPos, const Vec3& endPos);
};

} // namespace game
