#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {
using Core = OverlapVolume::Core;

// Squared distance between segments p0-p1 and q0-q1 (either may be a single point).
float SegmentSegmentDistSq(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1) {
  constexpr float kTiny = 1e-12f;
  const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  float s = 0, t = 0;
  if (a <= kTiny && e <= kTiny) {
    // both points
  } else if (a <= kTiny) {
    t = std::clamp(f / e, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e <= kTiny) {
      s = std::clamp(-c / a, 0.0f, 1.0f);
    } else {
      const float b = glm::dot(d1, d2);
      const float denom = a * e - b * b;
      // Parallel segments: any s will do, the clamping below finds the nearest t for it.
      s = denom > kTiny * a * e ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
      t = (b * s + f) / e;
      if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
      }
    }
  }
  const Vec3 gap = (p0 + d1 * s) - (q0 + d2 * t);
  return glm::dot(gap, gap);
}

// Squared distance from a point (box space) to the box [-h, h].
float PointBoxDistSq(const Vec3& p, const Vec3& h) {
  const Vec3 out = glm::max(glm::abs(p) - h, Vec3(0));
  return glm::dot(out, out);
}

// Whether segment p0-p1 (box space) comes within `reach` of the box [-h, h]. The squared distance
// along the segment is convex and, between the parameters where the segment crosses a face plane,
// a plain quadratic: the least value is found piece by piece.
bool SegmentNearBox(const Vec3& p0, const Vec3& p1, const Vec3& h, float reach) {
  const float reachSq = reach * reach;
  const Vec3 d = p1 - p0;
  std::array<float, 8> cuts{};
  int n = 0;
  cuts[n++] = 0;
  cuts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) continue;
    for (const float plane : {-h[i], h[i]}) {
      const float t = (plane - p0[i]) / d[i];
      if (t > 0 && t < 1) cuts[n++] = t;
    }
  }
  // At most eight: an insertion sort.
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && cuts[j] < cuts[j - 1]; --j) std::swap(cuts[j], cuts[j - 1]);
  for (int k = 0; k + 1 < n; ++k) {
    const float lo = cuts[k], hi = cuts[k + 1];
    const Vec3 mid = p0 + d * (0.5f * (lo + hi));
    // Within this piece every axis stays on one side of the box or within its slab; the axes
    // outside it make up a quadratic whose lowest point, kept within the piece, is the nearest.
    float qa = 0, qb = 0;
    for (int i = 0; i < 3; ++i) {
      float plane = 0;
      if (mid[i] > h[i])
        plane = h[i];
      else if (mid[i] < -h[i])
        plane = -h[i];
      else
        continue;
      const float o = p0[i] - plane;
      qa += d[i] * d[i];
      qb += 2 * d[i] * o;
    }
    float t = lo;
    if (qa > 0) t = std::clamp(-qb / (2 * qa), lo, hi);
    if (PointBoxDistSq(p0 + d * t, h) <= reachSq) return true;
  }
  return false;
}

void SegmentEnds(const OverlapVolume& v, Vec3& a, Vec3& b) {
  const Vec3 axis = v.rotation * Vec3(0, v.half.y, 0);
  a = v.centre - axis;
  b = v.centre + axis;
}

bool RoundAgainstRound(const OverlapVolume& a, const OverlapVolume& b) {
  Vec3 a0 = a.centre, a1 = a.centre, b0 = b.centre, b1 = b.centre;
  if (a.core == Core::Segment) SegmentEnds(a, a0, a1);
  if (b.core == Core::Segment) SegmentEnds(b, b0, b1);
  const float reach = a.radius + b.radius;
  return SegmentSegmentDistSq(a0, a1, b0, b1) <= reach * reach;
}

bool RoundAgainstBox(const OverlapVolume& round, const OverlapVolume& box) {
  const Quat toBox = glm::conjugate(box.rotation);
  Vec3 p0 = round.centre, p1 = round.centre;
  if (round.core == Core::Segment) SegmentEnds(round, p0, p1);
  p0 = toBox * (p0 - box.centre);
  p1 = toBox * (p1 - box.centre);
  const float reach = round.radius + box.radius;
  if (round.core == Core::Point) return PointBoxDistSq(p0, box.half) <= reach * reach;
  return SegmentNearBox(p0, p1, box.half, reach);
}

// Separating axes: the three faces of each box and the nine edge crosses.
bool BoxAgainstBox(const OverlapVolume& a, const OverlapVolume& b) {
  // Nearly parallel edges make a cross axis of almost no length; the slack keeps it from
  // separating boxes that meet.
  constexpr float kSlack = 1e-6f;
  const Vec3 ha = a.half + Vec3(a.radius), hb = b.half + Vec3(b.radius);
  const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
  glm::mat3 r, absR;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = glm::dot(ra[i], rb[j]);
      absR[i][j] = std::abs(r[i][j]) + kSlack;
    }
  const Vec3 gap = b.centre - a.centre;
  const Vec3 t(glm::dot(gap, ra[0]), glm::dot(gap, ra[1]), glm::dot(gap, ra[2]));
  for (int i = 0; i < 3; ++i) {
    const float reachA = ha[i];
    const float reachB = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > reachA + reachB) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float reachA = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    const float reachB = hb[j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > reachA + reachB) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const float reachA = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float reachB = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const float along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      if (std::abs(along) > reachA + reachB) return false;
    }
  }
  return true;
}
} // namespace

bool VolumesOverlap(const OverlapVolume& a, const OverlapVolume& b) {
  const bool boxA = a.core == Core::Box, boxB = b.core == Core::Box;
  if (boxA && boxB) return BoxAgainstBox(a, b);
  if (boxA) return RoundAgainstBox(b, a);
  if (boxB) return RoundAgainstBox(a, b);
  return RoundAgainstRound(a, b);
}

} // namespace engine
