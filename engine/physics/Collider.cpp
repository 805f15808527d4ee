/*
 * Holds the settings of one collision shape and keeps the physics world's copy in step with them.
 * Configuration fills the fields, creation may replace a box's size and centre with those of a
 * Shape on the same object, and enabling or disabling registers or unregisters the collider. The
 * setters store their value first and then call Rebuild, which reaches the world only while the
 * collider is registered. The scaled getters and WorldBounds work from the current transform on
 * every call and cache nothing.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Body.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Shape.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(Collider);

namespace {
// Inside Collider, `Shape` names its own accessor.
using ShapeComponent = Shape;

// Leaves `out` untouched when the name is unknown, so the caller's shape stays as it was.
bool ParseShape(const std::string& s, ColliderShape& out) {
  if (s == "box")
    out = ColliderShape::Box;
  else if (s == "sphere")
    out = ColliderShape::Sphere;
  else if (s == "capsule")
    out = ColliderShape::Capsule;
  else
    return false;
  return true;
}
} // namespace

Collider::Collider() = default;

Collider::~Collider() {
  // Normally OnDisable has already left the world; this covers objects torn down without it.
  if (_entry && (_entry->inWorld || _entry->parked))
    if (PhysicsWorld* w = PhysicsWorld::Find()) w->Forget(*this);
}

// An entry can exist while parked outside the world, so a non-null `_entry` alone is not enough.
bool Collider::IsRegistered() const { return _entry && _entry->inWorld; }

void Collider::Configure(const Config& cfg) {
  std::string shape;
  if (cfg.Get("shape", shape) && !ParseShape(shape, _shape))
    cfg.Error("shape", "'" + shape + "' is not box, sphere or capsule; using box");
  _centerSet = cfg.Get("center", _center);
  // "size" may be the word "shape" instead of a vector; the real numbers are then copied in
  // OnCreate, from the sibling Shape.
  _sizeFromShape = cfg.Has("size") && cfg.Json()["size"] == "shape";
  if (_sizeFromShape) {
    if (_shape != ColliderShape::Box) cfg.Error("size", "only a box takes its size from the shape");
  } else if (cfg.Get("size", _size) && (_size.x < 0 || _size.y < 0 || _size.z < 0)) {
    cfg.Error("size", "negative sizes are not allowed; using their absolute values");
    _size = glm::abs(_size);
  }
  cfg.AtLeast("radius", _radius, 0.0f);
  cfg.Get("height", _height);
  cfg.Get("isTrigger", _isTrigger);
  cfg.Get("keepInWorld", _keepInWorld);
  Rebuild();
}

void Collider::OnCreate() {
  if (_sizeFromShape && _shape == ColliderShape::Box) {
    if (const ShapeComponent* shape = Get<ShapeComponent>()) {
      _size = shape->size;
      if (!_centerSet) _center = shape->offset;
    } else {
      LogError(StaticTypeName, "field 'size': \"shape\" needs a Shape on the same object; using 1 x 1 x 1");
    }
  }
  // A collider that stays in the collision world gets its Bullet objects now, switched off, rather
  // than the first time it is switched on in play.
  if (_keepInWorld && !IsActiveAndEnabled())
    if (PhysicsWorld* w = PhysicsWorld::Get()) w->Prepare(*this);
}

void Collider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->Register(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Unregister(*this);
}

void Collider::Rebuild() {
  if (!IsRegistered()) return;
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->Rebuild(*this);
}

void Collider::SetShape(ColliderShape shape) {
  _shape = shape;
  Rebuild();
}
void Collider::SetCenter(const Vec3& center) {
  _center = center;
  Rebuild();
}
void Collider::SetSize(const Vec3& size) {
  _size = glm::abs(size);
  Rebuild();
}
void Collider::SetRadius(float radius) {
  _radius = std::max(0.0f, radius);
  Rebuild();
}
void Collider::SetHeight(float height) {
  _height = height;
  Rebuild();
}
void Collider::SetTrigger(bool trigger) {
  _isTrigger = trigger;
  Rebuild();
}

int Collider::Layer() const { return Object().Layer(); }

Vec3 Collider::WorldCenter() const { return GetTransform().TransformPoint(_center); }

float Collider::ScaledRadius() const {
  Vec3 s = glm::abs(GetTransform().LossyScale());
  // A capsule's radius ignores the Y scale, which stretches only its height. With radius 0.5 and
  // scale (1, 3, 2) a capsule gets 1.0, a sphere 1.5.
  float k = _shape == ColliderShape::Capsule ? std::max(s.x, s.z) : std::max({s.x, s.y, s.z});
  return _radius * k;
}

float Collider::ScaledHeight() const {
  float h = _height * std::abs(GetTransform().LossyScale().y);
  // The height includes both caps, so it can't be less than the diameter: height 1 with radius 0.8
  // gives 1.6, a plain sphere. This also catches negative heights and keeps the core segment in
  // WorldBounds from going below zero.
  return std::max(h, 2 * ScaledRadius());
}

Vec3 Collider::ScaledHalfExtents() const {
  switch (_shape) {
  case ColliderShape::Sphere:
    return Vec3(ScaledRadius());
  case ColliderShape::Capsule:
    return Vec3(ScaledRadius(), ScaledHeight() / 2, ScaledRadius());
  case ColliderShape::Box:
    break;
  }
  return _size * glm::abs(GetTransform().LossyScale()) * 0.5f;
}

void Collider::WorldBounds(Vec3& min, Vec3& max) const {
  Vec3 c = WorldCenter();
  Vec3 ext;
  if (_shape == ColliderShape::Sphere) {
    ext = Vec3(ScaledRadius());
  } else {
    // A box (or the capsule's core segment plus its radius) turned by the object's rotation.
    glm::mat3 r = glm::mat3_cast(GetTransform().Rotation());
    Vec3 h = _shape == ColliderShape::Box ? ScaledHalfExtents() : Vec3(0, ScaledHeight() / 2 - ScaledRadius(), 0);
    // Absolute matrix entries add up each local axis's reach along a world axis. Half extents (2,
    // 1, 1) turned 45 degrees about Y reach about 1.41 + 0.71 = 2.12 along X.
    glm::mat3 a(glm::abs(r[0]), glm::abs(r[1]), glm::abs(r[2]));
    ext = a * h;
    // Added after the rotation, because the round caps reach equally far in every direction.
    if (_shape == ColliderShape::Capsule) ext += Vec3(ScaledRadius());
  }
  min = c - ext;
  max = c + ext;
}

Body* Collider::AttachedBody() const {
  if (_isTrigger || IsController()) return nullptr;
  Body* b = Get<Body>();
  // Only the collider that shapes the body gets it; a second solid collider on the object gets
  // null.
  return b && b->IsActiveAndEnabled() && b->ShapeCollider() == this ? b : nullptr;
}

} // namespace engine
