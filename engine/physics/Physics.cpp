/*
 * Passes static calls on to the PhysicsWorld of the moment, which does the work. The world is
 * looked up again on each call, so no pointer kept here can outlive it. Without a world a query
 * returns 0 or false and leaves the caller's buffer or hit as it was. The layer rule, the one call
 * here that changes the world, asks Get where the others ask Find.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace engine {

int Physics::OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> buffer, LayerMask mask,
                           bool includeTriggers) {
  const PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->OverlapSphere(centre, radius, buffer, mask, includeTriggers) : 0;
}

int Physics::OverlapSphereEach(const Vec3& centre, float radius, LayerMask mask, OverlapVisitor visit, void* context,
                               bool includeTriggers) {
  const PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->OverlapSphereEach(centre, radius, mask, includeTriggers, visit, context) : 0;
}

int Physics::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, std::span<Collider*> buffer,
                        LayerMask mask, bool includeTriggers) {
  const PhysicsWorld* w = PhysicsWorld::Find();
  return w ? w->OverlapBox(centre, halfExtents, rotation, buffer, mask, includeTriggers) : 0;
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, LayerMask mask,
                      bool includeTriggers) {
  const PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->Raycast(origin, direction, maxDistance, hit, mask, includeTriggers);
}

bool Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                         LayerMask mask, bool includeTriggers) {
  const PhysicsWorld* w = PhysicsWorld::Find();
  return w && w->SphereCast(origin, radius, direction, maxDistance, hit, mask, includeTriggers);
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::Get()) w->IgnoreLayerCollision(a, b, ignore);
}

void Physics::DebugShapes(std::vector<DebugShape>& out) {
  // Cleared before the lookup, so that without a world the caller gets an empty list and not the
  // shapes of an earlier call.
  out.clear();
  if (const PhysicsWorld* w = PhysicsWorld::Find()) w->DebugShapes(out);
}

} // namespace engine
