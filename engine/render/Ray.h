#pragma once
#include "engine/core/Math.h"

namespace engine {

/// A half line: `origin` plus a unit `direction` times a distance.
struct Ray {
  Vec3 origin{0};
  Vec3 direction{0, 0, 1};
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
