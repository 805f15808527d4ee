#include "app/ColliderDebugSource.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Frustum.h"

#include <algorithm>

namespace app {

namespace {
const Vec4 SolidColor{0.55f, 0.85f, 0.55f, 0.9f};
const Vec4 TriggerColor{1.0f, 0.75f, 0.2f, 0.9f};
constexpr int CircleSegments = 20;

Vec3 At(const Mat4& m, const Vec3& local) { return Vec3(m * Vec4(local, 1)); }

// The ring's corners on a unit circle, worked out once: a crowd's colliders are thousands of them.
struct UnitRing {
  Vec2 at[CircleSegments + 1];
  UnitRing() {
    for (int i = 0; i <= CircleSegments; ++i) {
      const float a = glm::two_pi<float>() * static_cast<float>(i) / CircleSegments;
      at[i] = Vec2(std::cos(a), std::sin(a));
    }
  }
};
const UnitRing Ring;

// A circle of `radius` around the local point `centre`, in the plane of the local axes u and v.
void Circle(const Mat4& m, const Vec3& centre, const Vec3& u, const Vec3& v, float radius, const Vec4& color) {
  Vec3 prev = At(m, centre + u * radius);
  for (int i = 1; i <= CircleSegments; ++i) {
    const Vec3 next = At(m, centre + (u * Ring.at[i].x + v * Ring.at[i].y) * radius);
    DebugDraw::AddLine(prev, next, color);
    prev = next;
  }
}
} // namespace

ColliderDebugSource::ColliderDebugSource() { DebugDraw::AddSource(this); }

void ColliderDebugSource::DrawDebug() {
  Physics::DebugShapes(_shapes);
  // A crowd's colliders are more lines than the overlay holds: those out of view are left out.
  const Camera* camera = Camera::Main();
  const bool cull = camera != nullptr;
  const Frustum view = cull ? Frustum::FromViewProjection(camera->Projection() * camera->View()) : Frustum{};
  for (const DebugShape& s : _shapes) {
    if (cull) {
      const Vec3 centre(s.world[3]);
      const Vec3 reach(glm::length(s.size) * 0.5f);
      if (!view.Intersects(centre - reach, centre + reach)) continue;
    }
    const Vec4& color = s.trigger ? TriggerColor : SolidColor;
    if (s.shape == ColliderShape::Box)
      DrawBox(s, color);
    else
      DrawRound(s, color);
  }
}

void ColliderDebugSource::DrawBox(const DebugShape& s, const Vec4& color) {
  const Vec3 h = s.size * 0.5f;
  Vec3 c[8];
  for (int i = 0; i < 8; ++i) c[i] = At(s.world, Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
  static constexpr int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                                       {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
  for (auto& e : edges) DebugDraw::AddLine(c[e[0]], c[e[1]], color);
}

// Spheres and capsules: rings round the middle (and the two ends of a capsule) and two upright
// outlines, enough to read the volume from the top-down view.
void ColliderDebugSource::DrawRound(const DebugShape& s, const Vec4& color) {
  const float r = s.size.x * 0.5f;
  const float half = s.shape == ColliderShape::Capsule ? std::max(0.0f, s.size.y * 0.5f - r) : 0.0f;
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  Circle(s.world, Vec3(0, half, 0), x, z, r, color);
  if (half > 0) {
    Circle(s.world, Vec3(0, -half, 0), x, z, r, color);
    for (const Vec3& side : {x, -x, z, -z})
      DebugDraw::AddLine(At(s.world, side * r + y * half), At(s.world, side * r - y * half), color);
  }
  Circle(s.world, Vec3(0), x, y, r, color);
  Circle(s.world, Vec3(0), z, y, r, color);
}

} // namespace app
