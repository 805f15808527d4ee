/*
 * Turns scatter settings into random points: Point draws an offset in the chosen shape and then
 * slides it along the plane's normal, while Fan draws a direction and a distance from a start. No
 * state is kept between calls; each draw advances the caller's generator.
 */
#include "framework/loot/Scatter.h"

#include <algorithm>
#include <cmath>

namespace framework {

namespace {
constexpr float Pi = 3.14159265358979f;

// The two in-plane axes of a plane.
void PlaneAxes(ScatterPlane plane, Vec3& u, Vec3& v) {
  u = math::Right;
  v = plane == ScatterPlane::XZ ? math::Forward : math::Up;
}

Vec3 OnRing(float minR, float maxR, ScatterPlane plane, Rng& rng) {
  // Drawing r from r^2 keeps the points evenly spread over the ring's area.
  const float r = std::sqrt(rng.Range(minR * minR, maxR * maxR));
  const float a = rng.Range(0.0f, 2 * Pi);
  Vec3 u, v;
  PlaneAxes(plane, u, v);
  return u * (std::cos(a) * r) + v * (std::sin(a) * r);
}

Vec3 InShell(float minR, float maxR, Rng& rng) {
  // Volume grows with the cube of the radius, so the cube root keeps the points even: radii 1 to 2
  // draw from 1 to 8, and 4.5 gives about 1.65.
  const float r = std::cbrt(rng.Range(minR * minR * minR, maxR * maxR * maxR));
  // Equal steps of z cover equal areas of a sphere, so a uniform z with a uniform angle favours no
  // direction.
  const float z = rng.Range(-1.0f, 1.0f);
  const float a = rng.Range(0.0f, 2 * Pi);
  const float s = std::sqrt(std::max(0.0f, 1 - z * z));
  return Vec3(s * std::cos(a), s * std::sin(a), z) * r;
}

Vec3 InRectangle(const Vec3& size, ScatterPlane plane, Rng& rng) {
  Vec3 u, v;
  PlaneAxes(plane, u, v);
  // The absolute value lets a negative size work; a size of 2 gives -1 to 1.
  const float su = std::abs(glm::dot(size, u)) * 0.5f;
  const float sv = std::abs(glm::dot(size, v)) * 0.5f;
  return u * rng.Range(-su, su) + v * rng.Range(-sv, sv);
}
} // namespace

Vec3 Scatter::Normal(ScatterPlane plane) { return plane == ScatterPlane::XZ ? math::Up : math::Forward; }

Vec3 Scatter::Point(const Vec3& centre, const ScatterSettings& s, Rng& rng) {
  // Sorted and clamped at zero: radii 3 and -1 become the range 0 to 3.
  const float minR = std::max(0.0f, std::min(s.MinimumRadius, s.MaximumRadius));
  const float maxR = std::max(0.0f, std::max(s.MinimumRadius, s.MaximumRadius));
  Vec3 offset{0};
  switch (s.Shape) {
  case ScatterShape::Circle:
    offset = OnRing(minR, maxR, s.Plane, rng);
    break;
  case ScatterShape::Sphere:
    offset = InShell(minR, maxR, rng);
    break;
  case ScatterShape::Box:
    offset = InRectangle(s.BoxSize, s.Plane, rng);
    break;
  }
  const float lo = std::min(s.NormalAxisMinimumOffset, s.NormalAxisMaximumOffset);
  const float hi = std::max(s.NormalAxisMinimumOffset, s.NormalAxisMaximumOffset);
  return centre + offset + Normal(s.Plane) * rng.Range(lo, hi);
}

Vec3 Scatter::Fan(const Vec3& start, const Vec3& forward, float angleRange, float minDistance, float maxDistance,
                  Rng& rng) {
  const float half = std::abs(angleRange) * 0.5f;
  const float angle = rng.Range(-half, half);
  // `forward` is not normalised here, so its length scales the drawn distance.
  const Vec3 dir = glm::angleAxis(glm::radians(angle), math::Up) * forward;
  return start + dir * rng.Range(minDistance, maxDistance);
}

} // namespace framework
