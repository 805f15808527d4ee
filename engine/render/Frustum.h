#pragma once
#include "engine/core/Math.h"

#include <array>

namespace engine {

/// A plane as n.p + d = 0, with a unit normal that points to the inside of a volume.
struct Plane {
  Vec3 normal{0, 1, 0};
  float d = 0;
  float Distance(const Vec3& p) const { return glm::dot(normal, p) + d; }
};

/// The six planes of a view volume (left, right, bottom, top, near, far), normals inward.
class Frustum {
public:
  Frustum() = default;
  /// Planes of a view-projection matrix whose depth maps to [0, 1] (left-handed, zero-to-one).
  static Frustum FromViewProjection(const Mat4& viewProjection);

  const std::array<Plane, 6>& Planes() const { return _planes; }
  /// True when the box lies inside or crosses the volume; false only when it is wholly outside
  /// one plane. A box near a corner can pass though outside: callers treat it as visible.
  bool Intersects(const Vec3& boxMin, const Vec3& boxMax) const;
  bool Contains(const Vec3& point) const;

private:
  std::array<Plane, 6> _planes{};
};

} // namespace engine
