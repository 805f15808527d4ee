#pragma once
#include "engine/physics/ColliderEntry.h"

#include <btBulletDynamicsCommon.h>
#include <optional>

namespace engine {

class PhysicsWorld;

/// Decides which broadphase pairs the collision world keeps (the rules are PhysicsWorld's).
struct PairFilter : btOverlapFilterCallback {
  const PhysicsWorld* world = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

/// Marks (as the user index) the collision objects whose broadphase bounds the engine keeps itself.
constexpr int kBoundsKept = 1;

/// Bullet's world, except that the bounds of objects marked kBoundsKept are left as the engine
/// set them, where Bullet would fit them to the shape again every step.
struct DynamicsWorld : btDiscreteDynamicsWorld {
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  void updateAabbs() override;
};

/// The Bullet objects behind a PhysicsWorld, kept out of its header.
struct PhysicsParts {
  PhysicsParts();
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  PairFilter filter;
  // Scratch objects for overlap tests and sphere casts, reused so that queries don't allocate.
  btCollisionObject queryObject;
  btSphereShape querySphere{1};
  std::optional<btBoxShape> queryBox;
};

inline ColliderEntry* EntryOf(const btCollisionObject* o) {
  return o ? static_cast<ColliderEntry*>(o->getUserPointer()) : nullptr;
}
inline ColliderEntry* EntryOf(const btBroadphaseProxy* p) {
  return p ? EntryOf(static_cast<const btCollisionObject*>(p->m_clientObject)) : nullptr;
}

inline btRigidBody* AsRigid(btCollisionObject* o) { return o ? btRigidBody::upcast(o) : nullptr; }

} // namespace engine
