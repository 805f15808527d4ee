/*
 * Passes game code's settings, forces and velocities to a Bullet rigid body. The body is reached
 * through _entry, which PhysicsWorld can set as a friend; while it is null, pushes are ignored and
 * velocities read as zero. Changes to the settings go through Refresh, which asks the world to
 * update the object.
 */
#include "engine/physics/Body.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderEntry.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <algorithm>

namespace engine {

REGISTER_COMPONENT(Body);

using namespace bullet_math;

namespace {
// upcast gives null for collision objects that aren't rigid bodies, so callers need only one
// check.
btRigidBody* Rigid(ColliderEntry* e) { return e ? btRigidBody::upcast(e->object.get()) : nullptr; }
} // namespace

void Body::Configure(const Config& cfg) {
  cfg.Above("mass", _mass, 0.0f);
  cfg.Get("kinematic", _kinematic);
  cfg.Get("useGravity", _useGravity);
  if (cfg.Get("drag", _drag)) _drag = std::clamp(_drag, 0.0f, 1.0f);
  if (cfg.Get("angularDrag", _angularDrag)) _angularDrag = std::clamp(_angularDrag, 0.0f, 1.0f);
  cfg.Get("freezeRotation", _freezeRotation);
  Refresh();
}

void Body::OnEnable() {
  if (!ShapeCollider() && !_warnedNoShape) {
    _warnedNoShape = true;
    LogError(StaticTypeName, "no solid Collider on the object; the body does nothing");
  }
  Refresh();
}

void Body::OnDisable() { Refresh(); }

void Body::Refresh() {
  if (PhysicsWorld* w = PhysicsWorld::Find()) w->RefreshObject(Object());
}

Collider* Body::ShapeCollider() const {
  // The first match in component order wins. Colliders being destroyed are passed over, so a
  // replacement can take over at once.
  for (auto& c : Object().Components()) {
    auto* col = dynamic_cast<Collider*>(c.get());
    if (col && !col->Destroying() && !col->IsTrigger() && !col->IsController()) return col;
  }
  return nullptr;
}

void Body::AddForce(const Vec3& f, ForceMode mode) {
  btRigidBody* rb = Rigid(_entry);
  if (!rb || _kinematic) return;
  const btVector3 v = ToBt(f);
  switch (mode) {
  case ForceMode::Force:
    rb->applyCentralForce(v);
    break;
  case ForceMode::Impulse:
    rb->applyCentralImpulse(v);
    break;
  case ForceMode::Acceleration:
    // Bullet divides by the mass again, which cancels it out: 10 with a mass of 2 is applied as 20
    // and still accelerates by 10.
    rb->applyCentralForce(v * _mass);
    break;
  case ForceMode::VelocityChange:
    rb->applyCentralImpulse(v * _mass);
    break;
  }
  // A sleeping body isn't moved by the simulation, so it has to be woken for the push to show.
  rb->activate(true);
}

Vec3 Body::Velocity() const {
  btRigidBody* rb = Rigid(_entry);
  return rb ? ToVec(rb->getLinearVelocity()) : Vec3(0);
}

void Body::SetVelocity(const Vec3& v) {
  if (btRigidBody* rb = Rigid(_entry); rb && !_kinematic) {
    rb->setLinearVelocity(ToBt(v));
    rb->activate(true);
  }
}

Vec3 Body::AngularVelocity() const {
  btRigidBody* rb = Rigid(_entry);
  return rb ? ToVec(rb->getAngularVelocity()) : Vec3(0);
}

bool Body::IsGrounded() const { return _entry && _entry->grounded; }

void Body::SetMass(float mass) {
  // Also rejects NaN, which a plain mass <= 0 test would let through.
  if (!(mass > 0)) return;
  _mass = mass;
  Refresh();
}

void Body::SetKinematic(bool kinematic) {
  // Setting the same value again doesn't trigger a refresh.
  if (_kinematic == kinematic) return;
  _kinematic = kinematic;
  Refresh();
}

void Body::SetUseGravity(bool useGravity) {
  if (_useGravity == useGravity) return;
  _useGravity = useGravity;
  Refresh();
}

} // namespace engine
