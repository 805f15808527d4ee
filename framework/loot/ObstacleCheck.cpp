#include "framework/loot/ObstacleCheck.h"

#include "engine/physics/Physics.h"

#include <array>

namespace framework {

namespace {
// A 2D test ignores depth; this reach stands in for "any Z".
constexpr float FlatDepth = 1000;

bool Blocked(const Vec3& centre, const Vec3& halfExtents, LayerMask mask) {
  // Any one collider is enough to block, so a single slot will do.
  std::array<Collider*, 1> hit{};
  return Physics::OverlapBox(centre, halfExtents, math::Identity, hit, mask) > 0;
}
} // namespace

bool ObstacleCheck::IsFreeBox(const Vec3& centre, const Vec3& halfSize, LayerMask mask) {
  return mask == 0 || !Blocked(centre, halfSize, mask);
}

bool ObstacleCheck::IsFreeFlatSweep(const Vec3& centre, float radius, LayerMask mask) {
  if (mask == 0) return true;
  // The square starts one radius to the right and slides back onto the point: the region it
  // covers reaches half a radius left of the point and one and a half to its right.
  const Vec3 sweptCentre = centre + math::Right * (radius * 0.5f);
  return !Blocked(sweptCentre, Vec3(radius, radius * 0.5f, FlatDepth), mask);
}

} // namespace framework
