/*
 * Converts between Euler degrees, directions and quaternions, steps values towards targets, and
 * reads and writes glm vectors as JSON. The rotation helpers share one left-handed convention, and
 * Euler and ToEuler must keep the same axis order to stay inverses. Near-zero lengths and rounding
 * past 1 are caught before a division or an acos, since either would spread NaN into the caller's
 * transforms.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace engine {

namespace math {

Quat Euler(const Vec3& d) {
  Vec3 r = glm::radians(d);
  Quat qx = glm::angleAxis(r.x, Right);
  Quat qy = glm::angleAxis(r.y, Up);
  Quat qz = glm::angleAxis(r.z, Forward);
  // The rightmost factor acts first on a vector: Z, then X, then Y.
  return qy * qx * qz;
}

Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }

Vec3 ToEuler(const Quat& q) {
  // Inverse of qy * qx * qz.
  Quat n = glm::normalize(q);
  float sinx = 2.0f * (n.w * n.x - n.y * n.z);
  // Rounding can push the sine just past 1, where asin gives NaN; looking straight up or down is
  // therefore pinned to 90 degrees.
  float x = std::abs(sinx) >= 1 ? std::copysign(glm::half_pi<float>(), sinx) : std::asin(sinx);
  float y = std::atan2(2.0f * (n.w * n.y + n.x * n.z), 1.0f - 2.0f * (n.x * n.x + n.y * n.y));
  float z = std::atan2(2.0f * (n.w * n.z + n.x * n.y), 1.0f - 2.0f * (n.x * n.x + n.z * n.z));
  Vec3 d = glm::degrees(Vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    d[i] = std::fmod(d[i], 360.0f);
    if (d[i] < 0) d[i] += 360.0f;
  }
  return d;
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
  // A zero direction has no rotation to give, so the result is Identity rather than NaN.
  if (glm::dot(forward, forward) < 1e-12f) return Identity;
  Vec3 f = glm::normalize(forward);
  Vec3 r = glm::cross(up, f);                                    // left-handed: right = up x forward
  if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vec3(0, 0, 1), f); // looking straight up or down
  r = glm::normalize(r);
  Vec3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f); // columns: where X, Y and Z go
  return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
  float d = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  if (d < 1e-15f) return 0;
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)));
}

float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis) {
  // From Forward to Right around Up, cross(b, a) points down, the dot is negative and the result
  // is +90.
  float angle = Angle(a, b);
  // Left-handed: a positive angle turns clockwise when seen from the tip of the axis.
  float s = glm::dot(axis, glm::cross(b, a)) < 0 ? 1.0f : -1.0f;
  return angle * s;
}

float MoveTowards(float c, float t, float m) {
  // Landing exactly on the target stops callers from jittering around it: from 9 towards 10 by 3
  // gives 10, not 12.
  if (std::abs(t - c) <= m) return t;
  return c + (t > c ? m : -m);
}

Vec3 MoveTowards(const Vec3& c, const Vec3& t, float m) {
  Vec3 d = t - c;
  float len = glm::length(d);
  if (len <= m || len < 1e-9f) return t;
  return c + d / len * m;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  // q and -q are the same rotation, so the sign is dropped to measure the shorter way round. With
  // 90 degrees to go and a limit of 30, slerp gets 1/3.
  float dot = std::min(std::abs(glm::dot(from, to)), 1.0f);
  float angle = glm::degrees(2.0f * std::acos(dot));
  if (angle < 1e-4f) return to;
  return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
Vec3 SafeNormalize(const Vec3& v) {
  float l = glm::length(v);
  return l > 1e-6f ? v / l : Vec3(0);
}
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }

} // namespace math

namespace {
template <int N, class V> void ReadVec(const nlohmann::json& j, V& v) {
  // A single number fills every component, so 2 reads as (2, 2, 2).
  if (j.is_number() && N > 0) {
    for (int i = 0; i < N; ++i) v[i] = j.get<float>();
    return;
  }
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    int n = 0;
    // Seven characters match three pairs and leave alpha at 255; "#ff8000" gives about (1, 0.5,
    // 0). A vec3 drops any alpha.
    if (s.size() == 7 || s.size() == 9) n = std::sscanf(s.c_str(), "#%02x%02x%02x%02x", &r, &g, &b, &a);
    if (s.empty() || s[0] != '#' || n < 3) throw std::invalid_argument("expected \"#RRGGBB\" or a number array");
    float c[4] = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    for (int i = 0; i < N; ++i) v[i] = c[i];
    return;
  }
  // Alpha may be left out. NOLINTNEXTLINE(bugprone-branch-clone): both arms are 3 when N is 3.
  if (!j.is_array() || static_cast<int>(j.size()) < (N == 4 ? 3 : N))
    throw std::invalid_argument("expected an array of " + std::to_string(N) + " numbers");
  // Only a vec4 can run short here, and its missing alpha becomes 1. Extra elements are ignored.
  for (int i = 0; i < N; ++i) v[i] = i < static_cast<int>(j.size()) ? j[i].get<float>() : 1.0f;
}
} // namespace

} // namespace engine

namespace glm {
void from_json(const nlohmann::json& j, vec2& v) { engine::ReadVec<2>(j, v); }
void from_json(const nlohmann::json& j, vec3& v) { engine::ReadVec<3>(j, v); }
void from_json(const nlohmann::json& j, vec4& v) { engine::ReadVec<4>(j, v); }
void to_json(nlohmann::json& j, const vec2& v) { j = {v.x, v.y}; }
void to_json(nlohmann::json& j, const vec3& v) { j = {v.x, v.y, v.z}; }
void to_json(nlohmann::json& j, const vec4& v) { j = {v.x, v.y, v.z, v.w}; }
} // namespace glm
