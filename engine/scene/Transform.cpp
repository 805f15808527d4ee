/*
 * Keeps a local pose and derives the world pose from it on demand, through two separate caches.
 * World() climbs to the root first and rebuilds a matrix only where a version, parent or stamp
 * differs, while WorldVersion() sums versions up the chain and relies on Touch() to clear its flag
 * downwards. The world setters convert into the parent's space, store a local value and then call
 * Touch(), without which both caches would stay stale.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

Transform* Transform::Parent() const {
  SceneObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

// Parent() for this file, where it can be inlined.
inline const Transform* Transform::ParentTransform() const {
  SceneObject* p = _owner->Parent();
  return p ? &p->GetTransform() : nullptr;
}

Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::translate(Mat4(1.0f), _pos) * glm::mat4_cast(_rot);
  return glm::scale(m, _scale);
}

namespace {
uint64_t g_worldStamp = 0;
}

const Mat4& Transform::World() const {
  const Transform* p = ParentTransform();
  if (!p) {
    if (_worldVersion != _version || _worldParent) {
      _world = LocalMatrix();
      _worldRot = _rot;
      _worldScale = _scale;
      _worldVersion = _version;
      _worldParent = nullptr;
      _worldStamp = ++g_worldStamp;
    }
    return _world;
  }
  const Mat4& above = p->World();
  // The parent's World() has to run first, since it may renew the stamp compared here. If the
  // parent rebuilds, its stamp differs from the one remembered and this matrix follows, even with
  // an unchanged _version.
  if (_worldVersion != _version || _worldParent != p || _worldParentStamp != p->_worldStamp) {
    _world = above * LocalMatrix();
    _worldRot = p->_worldRot * _rot;
    _worldScale = p->_worldScale * _scale;
    _worldVersion = _version;
    _worldParent = p;
    _worldParentStamp = p->_worldStamp;
    _worldStamp = ++g_worldStamp;
  }
  return _world;
}

Mat4 Transform::WorldMatrix() const { return World(); }

Vec3 Transform::Position() const {
  const Transform* p = ParentTransform();
  return p ? p->TransformPoint(_pos) : _pos;
}

Quat Transform::Rotation() const {
  if (!ParentTransform()) return _rot;
  World();
  return _worldRot;
}

Vec3 Transform::LossyScale() const {
  if (!ParentTransform()) return _scale;
  World();
  return _worldScale;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = ParentTransform();
  _pos = p ? p->InverseTransformPoint(world) : world;
  Touch();
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = ParentTransform();
  _rot = glm::normalize(p ? glm::inverse(p->Rotation()) * world : world);
  Touch();
}

void Transform::SetForward(const Vec3& dir) {
  // The limit is on the squared length, so directions shorter than about 1e-6 leave the rotation
  // as it is.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(math::LookRotation(dir));
}

void Transform::LookAt(const Vec3& point, const Vec3& up) {
  Vec3 d = point - Position();
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(math::LookRotation(d, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(World() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(World()) * Vec4(world, 1.0f));
}

// With own version 2 under a root at version 3 the sum is 5, and one change to either gives 6.
// Marking the parent lets its next change find this child.
uint64_t Transform::WorldVersion() const {
  if (!_worldVersionKnown) {
    const Transform* p = ParentTransform();
    if (p) {
      _worldVersionSum = _version + p->WorldVersion();
      p->_childVersionKnown = true;
    } else {
      _worldVersionSum = _version;
    }
    _worldVersionKnown = true;
  }
  return _worldVersionSum;
}

void Transform::ForgetWorldVersion() const {
  _worldVersionKnown = false;
  if (!_childVersionKnown) return;
  _childVersionKnown = false;
  for (size_t i = 0; i < _owner->ChildCount(); ++i) {
    const Transform& child = _owner->Child(i)->GetTransform();
    if (child._worldVersionKnown) child.ForgetWorldVersion();
  }
}

} // namespace engine
