#pragma once
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

/// A convex volume as the trigger pairs see it: a core (a point, a segment along the local Y axis
/// or a box) grown by `radius` in every direction. A sphere is a point core, a capsule a segment
/// core, a box a box core whose radius rounds its edges (zero for a sharp box).
struct OverlapVolume {
  enum class Core : uint8_t { Point, Segment, Box };
  Core core = Core::Point;
  Vec3 centre{0};
  Quat rotation = math::Identity;
  /// Segment: (0, half length, 0). Box: half extents of the core, rounding left out.
  Vec3 half{0};
  float radius = 0;
};

/// Whether the two volumes share at least one point (touching counts). Exact for every pair
/// except box against box, where both boxes are taken sharp (their rounding added to their half
/// extents), as the collision world takes them.
bool VolumesOverlap(const OverlapVolume& a, const OverlapVolume& b);

} // namespace engine
