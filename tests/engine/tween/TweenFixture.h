#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "support/TestWorld.h"

#include <cmath>

namespace engine {

/// A world with helpers for objects and value holders that tweens can drive.
class TweenTest : public TestWorld {
protected:
  SceneObject& Object(const char* name, Vec3 pos = Vec3(0)) {
    SceneObject& o = GetScene().Create(name);
    o.GetTransform().SetPosition(pos);
    return o;
  }
  /// Yaw in degrees in (-180, 180] of a rotation about the vertical axis.
  static float Yaw(const Quat& q) {
    Vec3 f = q * math::Forward;
    return glm::degrees(std::atan2(f.x, f.z));
  }
  /// Same rotation (either sign of the quaternion).
  static bool SameRotation(const Quat& a, const Quat& b) { return std::abs(glm::dot(a, b)) > 0.99999f; }
};

} // namespace engine
