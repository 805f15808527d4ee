// The collision world's queries. Every callback lives on the stack and the query shapes are
// members of PhysicsParts, so no query allocates.
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace bullet_math;

namespace {
// Casts are clamped to this reach so that an "infinite" distance still makes a finite sweep.
constexpr float kMaxQueryDistance = 10000.0f;

// Filters read the broadphase proxy and its object only (group = the collider's layer bit, see
// PhysicsWorld::AddToWorld): no pointer chasing into components for the many candidates a query meets.
bool Accept(const btBroadphaseProxy* proxy, LayerMask mask, bool includeTriggers) {
  if (!(static_cast<LayerMask>(proxy->m_collisionFilterGroup) & mask)) return false;
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // A trigger is told by its object having no contact response. Objects without an entry are
  // turned away here, which is why the collectors below use EntryOf(...)->collider without a null
  // check.
  return EntryOf(o) && (includeTriggers || o->hasContactResponse());
}

struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  OverlapCollector(std::span<Collider*> out, LayerMask mask, bool triggers, const btCollisionObject* query)
      : out(out), mask(mask), triggers(triggers), query(query) {}
  std::span<Collider*> out;
  LayerMask mask;
  bool triggers;
  const btCollisionObject* query;
  int count = 0;

  // Once the buffer is full, each further candidate is refused here, before the costly shape test.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return count < static_cast<int>(out.size()) && Accept(proxy, mask, triggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    // Bullet also reports points of shapes that are merely close, with a positive distance; only
    // touching or overlapping ones count. The size is checked again because points can still
    // arrive after the last slot was filled, and a write would then go past the buffer.
    if (cp.getDistance() > 0 || count >= static_cast<int>(out.size())) return 0;
    // The query object can be on either side of the pair, so the collider is whichever side it is
    // not.
    const btCollisionObject* other =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = EntryOf(other)->collider;
    // The points of one collider arrive together, so a repeat can only be the last one added.
    if (count == 0 || out[count - 1] != c) out[count++] = c;
    return 0;
  }
};

// Every overlapping collider, each handed on once, with no buffer to fill up.
struct OverlapVisitCollector : btCollisionWorld::ContactResultCallback {
  OverlapVisitCollector(LayerMask mask, bool triggers, const btCollisionObject* query, void (*visit)(Collider&, void*),
                        void* context)
      : mask(mask), triggers(triggers), query(query), visit(visit), context(context) {}
  LayerMask mask;
  bool triggers;
  const btCollisionObject* query;
  void (*visit)(Collider&, void*);
  void* context;
  Collider* last = nullptr;
  int count = 0;

  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy, mask, triggers); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObject* other =
        w0->getCollisionObject() == query ? w1->getCollisionObject() : w0->getCollisionObject();
    Collider* c = EntryOf(other)->collider;
    // The points of one collider arrive together, so a repeat can only be the last one seen.
    if (c == last) return 0;
    // Remembered so that a box resting on four contact points, say, is counted and visited once
    // and not four times.
    last = c;
    ++count;
    visit(*c, context);
    return 0;
  }
};

// The base class keeps the nearest hit; only the filter is added.
struct RayCollector : btCollisionWorld::ClosestRayResultCallback {
  RayCollector(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
      : ClosestRayResultCallback(from, to), mask(mask), triggers(triggers) {}
  LayerMask mask;
  bool triggers;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy, mask, triggers); }
};

// Sphere casts ignore what the sphere overlaps at its start, as rays ignore what holds their origin.
struct SweepCollector : btCollisionWorld::ClosestConvexResultCallback {
  SweepCollector(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
      : ClosestConvexResultCallback(from, to), mask(mask), triggers(triggers) {}
  LayerMask mask;
  bool triggers;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Accept(proxy, mask, triggers); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // A fraction of 0 means the sphere already touched it at the start. Returning the closest
    // fraction unchanged drops the hit and lets the sweep go on to what lies further along.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
};

// What blocks a MotionController: solids (not dynamic bodies, which it pushes) on layers that
// collide with its own, other than itself and its own object's colliders.
bool Blocks(const ColliderEntry& self, LayerMask selfMask, const btBroadphaseProxy* proxy) {
  const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  if (o == self.object.get() || !(static_cast<LayerMask>(proxy->m_collisionFilterGroup) & selfMask)) return false;
  // Triggers have no contact response, and dynamic bodies are neither static nor kinematic, so
  // both let the controller through.
  if (!o->hasContactResponse() || !o->isStaticOrKinematicObject()) return false;
  const ColliderEntry* e = EntryOf(o);
  // Compares the owning objects, not the colliders, so that a second collider on the controller's
  // own object can't stop it.
  return e && &e->collider->Object() != &self.collider->Object();
}

struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback {
  ControllerSweep(const btVector3& from, const btVector3& to, LayerMask mask, const ColliderEntry& self)
      : ClosestConvexResultCallback(from, to), mask(mask), self(self), dir(to - from) {}
  LayerMask mask;
  const ColliderEntry& self;
  btVector3 dir;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, mask, proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    // The normal may come in the hit object's local space and is turned to world space before it
    // is compared with the direction. Walking along +X, a floor normal (0, 1, 0) gives a dot
    // product of 0 and is skipped, while a wall normal (-1, 0, 0) gives minus the length of the
    // sweep and is kept. The limit grows with that length, so short and long moves judge a surface
    // alike.
    btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // A surface it moves away from or along (the floor under a walk) doesn't stop it.
    if (n.fuzzyZero() || n.dot(dir) >= -1e-6f * dir.length()) return m_closestHitFraction;
    // Stored back in world space, hence the `true` below: the base class must not rotate it a
    // second time.
    r.m_hitNormalLocal = n.normalized();
    return ClosestConvexResultCallback::addSingleResult(r, true);
  }
};

// Finds the deepest overlap among the solids that block the controller. `depth` starts at 0, so
// points that only touch or lie apart leave it and `normal` unchanged.
struct PenetrationProbe : btCollisionWorld::ContactResultCallback {
  PenetrationProbe(LayerMask mask, const ColliderEntry& self) : mask(mask), self(self) {}
  LayerMask mask;
  const ColliderEntry& self;
  btVector3 normal{0, 0, 0};
  float depth = 0;
  bool needsCollision(btBroadphaseProxy* proxy) const override { return Blocks(self, mask, proxy); }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative inside a solid: -0.03 becomes a depth of 0.03.
    const float d = -cp.getDistance();
    if (d <= depth) return 0;
    // Normals point from the second object to the first; turn it to point away from the solid.
    normal = w0->getCollisionObject() == self.object.get() ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    depth = d;
    return 0;
  }
};

// Makes a unit direction and a finite reach: (0, 0, 5) with a distance of 50,000 gives (0, 0, 1)
// and 10,000. The negated comparisons also refuse NaN. On false, `dir` and `dist` are not written
// and the caller must not use them.
bool Direction(const Vec3& direction, float maxDistance, Vec3& dir, float& dist) {
  const float len = glm::length(direction);
  if (!(len > 1e-6f) || !(maxDistance > 0)) return false;
  dir = direction / len;
  dist = std::min(maxDistance, kMaxQueryDistance);
  return true;
}
} // namespace

// Below this many colliders on the asked layers, they are tested one by one.
constexpr size_t kFewColliders = 48;

// Tests the query object against the listed colliders directly, without the broadphase. The caller
// must have set the query object's shape and transform first. False means that there were too many
// and none was tested, so the caller can run the full contactTest with the same callback and no
// collider is reported twice.
template <class Callback> bool PhysicsWorld::OverlapFew(LayerMask mask, Callback& cb) const {
  size_t listed = 0;
  for (int layer = 0; layer < 32; ++layer)
    if (mask & (1u << layer)) {
      listed += _byLayer[static_cast<size_t>(layer)].size();
      // Layers with 40 and 8 colliders make 48 and are still tested here; 40 and 9 are left to the
      // broadphase.
      if (listed > kFewColliders) return false;
    }
  btCollisionObject& q = _bt->queryObject;
  btVector3 lo, hi;
  q.getCollisionShape()->getAabb(q.getWorldTransform(), lo, hi);
  for (int layer = 0; layer < 32; ++layer) {
    if (!(mask & (1u << layer))) continue;
    // A visitor runs inside this loop, so adding or removing colliders from it would change the
    // list being walked.
    for (ColliderEntry* e : _byLayer[static_cast<size_t>(layer)]) {
      btCollisionObject* o = e->object.get();
      const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
      // A collider without a proxy is not in Bullet's world. Comparing the bounds first spares
      // distant colliders the shape test.
      if (!proxy || !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      // contactPairTest doesn't ask the callback's filter itself, so layer, trigger and
      // full-buffer checks have to be made here.
      if (!cb.needsCollision(o->getBroadphaseHandle())) continue;
      _bt->world.contactPairTest(&q, o, cb);
    }
  }
  return true;
}

int PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> buffer, LayerMask mask,
                                bool includeTriggers) const {
  // Written as a negation so that a NaN radius is refused along with negative ones. A radius of 0
  // passes and is raised to 0.0001 below, which makes it nearly a point test.
  if (buffer.empty() || !(radius >= 0)) return 0;
  btCollisionObject& q = _bt->queryObject;
  _bt->querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
  q.setCollisionShape(&_bt->querySphere);
  q.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapCollector cb(buffer, mask, includeTriggers, &q);
  if (!OverlapFew(mask, cb)) _bt->world.contactTest(&q, cb);
  return cb.count;
}

int PhysicsWorld::OverlapSphereEach(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers,
                                    void (*visit)(Collider&, void*), void* context) const {
  if (!visit || !(radius >= 0)) return 0;
  // The query object and sphere are shared by the queries, so `visit` must not start another
  // overlap query or a sphere cast: it would change the shape or place of this one halfway. Rays
  // use neither.
  btCollisionObject& q = _bt->queryObject;
  _bt->querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
  q.setCollisionShape(&_bt->querySphere);
  q.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
  OverlapVisitCollector cb(mask, includeTriggers, &q, visit, context);
  if (!OverlapFew(mask, cb)) _bt->world.contactTest(&q, cb);
  return cb.count;
}

int PhysicsWorld::OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation,
                             std::span<Collider*> buffer, LayerMask mask, bool includeTriggers) const {
  if (buffer.empty()) return 0;
  btCollisionObject& q = _bt->queryObject;
  // Rebuilt in place inside the optional, so nothing is allocated. Signs are dropped and flat
  // sides get a little thickness: (-1, 0, 2) becomes (1, 0.0001, 2).
  _bt->queryBox.emplace(ToBt(glm::max(glm::abs(halfExtents), Vec3(1e-4f))));
  q.setCollisionShape(&*_bt->queryBox);
  q.setWorldTransform(ToBt(centre, glm::normalize(rotation)));
  OverlapCollector cb(buffer, mask, includeTriggers, &q);
  if (!OverlapFew(mask, cb)) _bt->world.contactTest(&q, cb);
  // The next emplace destroys this box, so the query object goes back to the sphere, which lives
  // as long as it does.
  q.setCollisionShape(&_bt->querySphere);
  return cb.count;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit,
                           LayerMask mask, bool includeTriggers) const {
  Vec3 dir;
  float dist;
  if (!Direction(direction, maxDistance, dir, dist)) return false;
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  RayCollector cb(from, to, mask, includeTriggers);
  _bt->world.rayTest(from, to, cb);
  if (!cb.hasHit()) return false;
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = math::SafeNormalize(ToVec(cb.m_hitNormalWorld));
  // The fraction is of the clamped reach, not of `maxDistance`: asked for 50,000 units, a hit at
  // 0.5 is 5,000 away.
  hit.distance = cb.m_closestHitFraction * dist;
  hit.collider = EntryOf(cb.m_collisionObject)->collider;
  return true;
}

bool PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                              RaycastHit& hit, LayerMask mask, bool includeTriggers) const {
  Vec3 dir;
  float dist;
  if (!Direction(direction, maxDistance, dir, dist) || !(radius >= 0)) return false;
  // Resizes the shared sphere without restoring it; each query that uses it sets its own radius
  // first.
  _bt->querySphere.setUnscaledRadius(std::max(radius, 1e-4f));
  const btVector3 from = ToBt(origin), to = ToBt(origin + dir * dist);
  SweepCollector cb(from, to, mask, includeTriggers);
  const btQuaternion id = btQuaternion::getIdentity();
  _bt->world.convexSweepTest(&_bt->querySphere, btTransform(id, from), btTransform(id, to), cb);
  if (!cb.hasHit()) return false;
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.normal = math::SafeNormalize(ToVec(cb.m_hitNormalWorld));
  // How far the sphere's centre travels, not how far away the hit point is: with radius 1, a wall
  // 5 units ahead gives 4.
  hit.distance = cb.m_closestHitFraction * dist;
  hit.collider = EntryOf(cb.m_hitCollisionObject)->collider;
  return true;
}

// `from` and `to` are capsule centres. False means nothing is in the way, and a controller that is
// not in the world gets that answer too.
bool PhysicsWorld::SweepController(const Collider& self, const Vec3& from, const Vec3& to, ControllerHit& hit) const {
  const ColliderEntry* e = self._entry.get();
  if (!e || !e->inWorld) return false;
  const btVector3 a = ToBt(from), b = ToBt(to);
  ControllerSweep cb(a, b, CollidingLayers(e->layer), *e);
  const btQuaternion id = btQuaternion::getIdentity();
  // The entry's shape has the object's scale applied already, and the identity rotation keeps the
  // capsule upright however the object is turned.
  _bt->world.convexSweepTest(static_cast<const btConvexShape*>(e->shape.get()), btTransform(id, a), btTransform(id, b),
                             cb);
  if (!cb.hasHit()) return false;
  // A share of the whole path given, including the skin SweepTo adds: for a move of 0.95 with a
  // skin of 0.05, a hit at 0.5 lets it travel 0.45.
  hit.fraction = cb.m_closestHitFraction;
  hit.normal = ToVec(cb.m_hitNormalWorld);
  hit.point = ToVec(cb.m_hitPointWorld);
  hit.collider = EntryOf(cb.m_hitCollisionObject)->collider;
  return true;
}

// Moves `centre` out of the solids it overlaps and returns whether it changed. The object itself
// is not moved; the caller places it afterwards.
bool PhysicsWorld::PushOutController(const Collider& self, Vec3& centre) const {
  const ColliderEntry* e = self._entry.get();
  if (!e || !e->inWorld) return false;
  constexpr float kSlop = 1e-3f;
  bool moved = false;
  btCollisionObject* o = e->object.get();
  // contactTest reads the pose from the object, so the object is put at each trial centre and must
  // get its own pose back before returning.
  const btTransform saved = o->getWorldTransform();
  // Each pass leaves only the deepest solid, and that can push the capsule into a neighbour, as in
  // a corner. Four passes bound the cost, so some overlap may remain.
  for (int i = 0; i < 4; ++i) {
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    PenetrationProbe probe(CollidingLayers(e->layer), *e);
    _bt->world.contactTest(o, probe);
    if (probe.depth <= kSlop) break;
    // Goes slightly beyond the surface: a depth of 0.04 moves it by 0.041, so that the next pass
    // finds that solid cleared and can stop.
    centre += ToVec(probe.normal) * (probe.depth + kSlop);
    moved = true;
  }
  o->setWorldTransform(saved);
  return moved;
}

} // namespace engine
