#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace engine {

// World conventions: Y is up, +Z is forward (north on the map), +X is right; angles in JSON and
// in Euler helpers are degrees, applied around Z, then X, then Y.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

namespace math {
inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Forward{0, 0, 1};
inline constexpr Vec3 Right{1, 0, 0};
inline const Quat Identity{1, 0, 0, 0};

/// Rotation from Euler degrees (Z, then X, then Y).
Quat Euler(const Vec3& degrees);
Quat Euler(float x, float y, float z);
/// Euler degrees of a rotation, each in [0, 360).
Vec3 ToEuler(const Quat& q);
/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
/// Angle between two directions in degrees.
float Angle(const Vec3& a, const Vec3& b);
/// Signed angle from a to b around axis, in degrees.
float SignedAngle(const Vec3& a, const Vec3& b, const Vec3& axis);
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
float Distance(const Vec3& a, const Vec3& b);
Vec3 SafeNormalize(const Vec3& v);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
} // namespace math

} // namespace engine

// JSON forms: [x, y] / [x, y, z] / [x, y, z, w]; colours also as "#RRGGBB" or "#RRGGBBAA".
namespace glm {
void from_json(const nlohmann::json& j, vec2& v);
void from_json(const nlohmann::json& j, vec3& v);
void from_json(const nlohmann::json& j, vec4& v);
void to_json(nlohmann::json& j, const vec2& v);
void to_json(nlohmann::json& j, const vec3& v);
void to_json(nlohmann::json& j, const vec4& v);
} // namespace glm
