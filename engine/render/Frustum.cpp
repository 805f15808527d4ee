#include "engine/render/Frustum.h"

namespace engine {

namespace {
Plane MakePlane(const Vec4& coefficients) {
  Vec3 n(coefficients);
  float len = glm::length(n);
  if (len < 1e-12f) return Plane{Vec3(0, 1, 0), 0};
  return Plane{n / len, coefficients.w / len};
}
} // namespace

Frustum Frustum::FromViewProjection(const Mat4& m) {
  // Rows of the matrix (glm stores columns).
  const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  Frustum f;
  f._planes = {MakePlane(r3 + r0), MakePlane(r3 - r0), MakePlane(r3 + r1),
               MakePlane(r3 - r1), MakePlane(r2),      MakePlane(r3 - r2)};
  return f;
}

bool Frustum::Intersects(const Vec3& lo, const Vec3& hi) const {
  for (const Plane& p : _planes) {
    // The corner furthest along the inward normal: if even that one is outside, all are.
    Vec3 v(p.normal.x >= 0 ? hi.x : lo.x, p.normal.y >= 0 ? hi.y : lo.y, p.normal.z >= 0 ? hi.z : lo.z);
    if (p.Distance(v) < 0) return false;
  }
  return true;
}

bool Frustum::Contains(const Vec3& point) const {
  for (const Plane& p : _planes)
    if (p.Distance(point) < 0) return false;
  return true;
}

} // namespace engine
