#pragma once
#include "engine/core/Math.h"

#include <btBulletCollisionCommon.h>

namespace engine {

// Bullet and glm agree on the meaning of a quaternion and a rotation matrix; only the storage
// order differs (glm keeps w first), so conversions are plain copies.
namespace bullet_math {
inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& p, const Quat& q) { return btTransform(ToBt(q), ToBt(p)); }
} // namespace bullet_math

} // namespace engine
