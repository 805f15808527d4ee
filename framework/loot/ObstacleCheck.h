#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

namespace framework {

/// Whether a landing point is clear of obstacles: the tests loot drops, loot areas and safes share.
class ObstacleCheck {
public:
  /// No collider on `mask` overlaps an unrotated box of `halfSize` centred on `centre`.
  static bool IsFreeBox(const Vec3& centre, const Vec3& halfSize, LayerMask mask);
  /// The 2D test: a flat `radius` x `radius` square in the XY plane, starting one radius to the
  /// right of `centre` and swept left over one radius, touches no collider on `mask`.
  static bool IsFreeFlatSweep(const Vec3& centre, float radius, LayerMask mask);
};

} // namespace framework
