#pragma once
#include "engine/core/Math.h"
#include "engine/core/Rng.h"
#include "framework/loot/ScatterSettings.h"

namespace framework {

/// Random points around a centre: the spawn-around routine of drops, loot areas and cap bursts.
class Scatter {
public:
  /// A point of `settings`' shape around `centre`, moved along the plane's normal by a draw from
  /// the normal-axis range. Radii given the wrong way round are used as the range they describe.
  static Vec3 Point(const Vec3& centre, const ScatterSettings& settings, Rng& rng = Rng::Main());

  /// A point `minDistance` to `maxDistance` from `start` along `forward` turned about the vertical
  /// axis by up to half of `angleRange` degrees either side (safes and forward cap bursts).
  static Vec3 Fan(const Vec3& start, const Vec3& forward, float angleRange, float minDistance, float maxDistance,
                  Rng& rng = Rng::Main());

  /// The plane's normal: world up for XZ, world forward for XY.
  static Vec3 Normal(ScatterPlane plane);
};

} // namespace framework
