#pragma once
#include "engine/core/Math.h"

#include <cstdint>

namespace engine {

class SceneObject;

/// Position, rotation and scale of a scene object relative to its parent.
/// World values are derived on demand from the parent chain.
class Transform {
public:
  explicit Transform(SceneObject* owner) : _owner(owner) {}

  const Vec3& LocalPosition() const { return _pos; }
  const Quat& LocalRotation() const { return _rot; }
  const Vec3& LocalScale() const { return _scale; }
  void SetLocalPosition(const Vec3& p) {
    _pos = p;
    Touch();
  }
  void SetLocalRotation(const Quat& r) {
    _rot = glm::normalize(r);
    Touch();
  }
  void SetLocalScale(const Vec3& s) {
    _scale = s;
    Touch();
  }

  Vec3 Position() const;
  Quat Rotation() const;
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& world);
  void SetRotation(const Quat& world);
  void SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
  }
  Vec3 EulerAngles() const { return math::ToEuler(Rotation()); }
  void SetEulerAngles(const Vec3& deg) { SetRotation(math::Euler(deg)); }

  Vec3 Forward() const { return Rotation() * math::Forward; }
  Vec3 Right() const { return Rotation() * math::Right; }
  Vec3 Up() const { return Rotation() * math::Up; }
  /// Turns the object so that its forward points along `dir` (ignored when zero).
  void SetForward(const Vec3& dir);
  void LookAt(const Vec3& worldPoint, const Vec3& up = math::Up);
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }

  Mat4 LocalMatrix() const;
  Mat4 WorldMatrix() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }

  SceneObject& Object() const { return *_owner; }
  Transform* Parent() const;

  /// Changes whenever this transform or any parent moves; the collision world compares it.
  uint64_t WorldVersion() const;
  /// Changes whenever this transform itself moves (its parent's moves not counted).
  uint64_t LocalVersion() const { return _version; }
  void Touch() {
    ++_version;
    if (_worldVersionKnown) ForgetWorldVersion();
  }
  /// The parent chain is another one (the object was taken from its parent): the world version
  /// must be summed up again, though this transform itself has not moved.
  void ParentChanged() const {
    if (_worldVersionKnown) ForgetWorldVersion();
  }

private:
  /// The world matrix (and rotation and scale), worked out again only when this transform or one
  /// above it has changed since (or the parent is another one): objects are asked for their world
  /// pose far more often than they move.
  const Mat4& World() const;
  const Transform* ParentTransform() const;
  void ForgetWorldVersion() const;

  SceneObject* _owner;
  Vec3 _pos{0};
  Quat _rot{1, 0, 0, 0};
  Vec3 _scale{1};
  uint64_t _version = 1;
  mutable Mat4 _world{1.0f};
  mutable Quat _worldRot{1, 0, 0, 0};
  mutable Vec3 _worldScale{1};
  mutable const Transform* _worldParent = nullptr;
  mutable uint64_t _worldVersion = 0;     ///< _version when _world was worked out (0: never)
  mutable uint64_t _worldParentStamp = 0; ///< the parent's _worldStamp then
  mutable uint64_t _worldStamp = 0;       ///< new, process-wide, every time _world is worked out
  // The world version as last summed up the chain. Most things never move, yet shadows and the
  // collision world ask every frame whether they did: a move forgets the sum here and below.
  // Known only while every transform above is known too, so forgetting stops at the first
  // child that is already unknown.
  mutable uint64_t _worldVersionSum = 0;
  mutable bool _worldVersionKnown = false;
  // Some child summed its world version over this one since the last forgetting: a crowd's
  // bodies move twice a frame and their parts are asked once, so the second move need not visit
  // the parts again.
  mutable bool _childVersionKnown = false;
};

} // namespace engine
