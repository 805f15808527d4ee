#pragma once
#include "engine/core/Math.h"

namespace engine {

/// An axis-aligned rectangle in canvas units (y up): `min` is the lower-left corner.
struct UiBox {
  Vec2 min{0};
  Vec2 max{0};

  static UiBox FromPosSize(Vec2 lowerLeft, Vec2 size) { return {lowerLeft, lowerLeft + size}; }
  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  float Width() const { return max.x - min.x; }
  float Height() const { return max.y - min.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  /// The point at fractions `f` of the box (0,0 lower-left, 1,1 upper-right).
  Vec2 At(Vec2 f) const { return min + Size() * f; }
  UiBox Intersect(const UiBox& o) const {
    UiBox r{glm::max(min, o.min), glm::min(max, o.max)};
    r.max = glm::max(r.max, r.min);
    return r;
  }
  bool operator==(const UiBox& o) const { return min == o.min && max == o.max; }
};

} // namespace engine
