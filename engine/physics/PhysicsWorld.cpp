#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/Body.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/TriggerPairs.h"
#include "engine/physics/TriggerTracker.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

using namespace bullet_math;

namespace {
// Bullet keeps contact points a little apart too; a trigger pair overlaps once the shapes meet.
constexpr float kTouchDistance = 0.0f;
// Resting contacts sit slightly apart after the solver has pushed them out.
constexpr float kGroundContactDistance = 0.02f;
// The cosine of 45 degrees: a 30-degree slope has a normal with y = 0.866 and counts as ground, a
// 60-degree one with 0.5 doesn't.
constexpr float kGroundNormalY = 0.7071f;
// Exits for a collider that leaves the world are sent in chunks, so that no buffer is allocated.
constexpr int kExitChunk = 16;

// An actor has an active controller or Body. PairWanted keeps a trigger pair only if one side is
// an actor, so the result must be refreshed when such a component comes or goes.
bool IsActorObject(const SceneObject& o) {
  for (auto& c : o.Components()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* col = dynamic_cast<const Collider*>(c.get()); col && col->IsController()) return true;
    if (dynamic_cast<const Body*>(c.get())) return true;
  }
  return false;
}

void SendTrigger(SceneObject& o, TriggerEventKind kind, Collider& other) {
  if (!o.HearsTriggers()) return;
  // Indexes, not iterators: a handler may add components to its own object.
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    if (!c->HearsTriggers() || !c->IsActiveAndEnabled() || c->Destroying()) continue;
    switch (kind) {
    case TriggerEventKind::Enter:
      c->OnTriggerEnter(other);
      break;
    case TriggerEventKind::Stay:
      c->OnTriggerStay(other);
      break;
    case TriggerEventKind::Exit:
      c->OnTriggerExit(other);
      break;
    }
  }
}

// A manifold can exist with no points, or with points still apart, while two bounds merely
// overlap. One point at distance 0 or less is enough.
bool Touching(const btPersistentManifold& m) {
  for (int i = 0; i < m.getNumContacts(); ++i)
    if (m.getContactPoint(i).getDistance() <= kTouchDistance) return true;
  return false;
}

// A contact point outlives the touch it came from while the pair lasts (a point passed through
// reads as ever deeper): the shapes' own bounds must meet too. Controllers' broadphase bounds are
// wider than their shapes (PhysicsWorld::KeepBounds), so their pairs last longer than the touch.
bool BoundsMeet(const btCollisionObject& a, const btCollisionObject& b) {
  btVector3 loA, hiA, loB, hiB;
  a.getCollisionShape()->getAabb(a.getWorldTransform(), loA, hiA);
  b.getCollisionShape()->getAabb(b.getWorldTransform(), loB, hiB);
  const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  return TestAabbAgainstAabb2(loA - slack, hiA + slack, loB, hiB);
}

// Whether the manifold holds `body` up: a contact whose normal, seen from the body, points up.
bool Supports(const btPersistentManifold& m, const btCollisionObject* body) {
  const float sign = m.getBody0() == body ? 1.0f : -1.0f; // normals point from body 1 to body 0
  for (int i = 0; i < m.getNumContacts(); ++i) {
    const btManifoldPoint& p = m.getContactPoint(i);
    if (p.getDistance() <= kGroundContactDistance && sign * p.m_normalWorldOnB.y() >= kGroundNormalY) return true;
  }
  return false;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderBuild& s) {
  switch (s.shape) {
  case ColliderShape::Sphere:
    return std::make_unique<btSphereShape>(std::max(s.radius, 1e-4f));
  case ColliderShape::Capsule: {
    const float r = std::max(s.radius, 1e-4f);
    // Bullet's capsule height runs between the centres of the two caps. A total height of 2 with
    // radius 0.5 gives 1; a height below the diameter gives 0, which is a sphere.
    return std::make_unique<btCapsuleShape>(r, std::max(0.0f, s.height - 2 * r));
  }
  case ColliderShape::Box:
    break;
  }
  return std::make_unique<btBoxShape>(ToBt(glm::max(s.halfExtents, Vec3(1e-4f))));
}

// The body that takes its shape from this collider, or null. An object's other colliders get null
// too, and so become static in BuildOf.
Body* ShapedBody(const Collider& c) {
  if (c.IsTrigger() || c.IsController()) return nullptr;
  Body* b = c.Object().Get<Body>();
  return b && b->IsActiveAndEnabled() && b->ShapeCollider() == &c ? b : nullptr;
}

ColliderBuild BuildOf(const Collider& c, Body* body) {
  ColliderBuild s;
  s.shape = c.Shape();
  s.halfExtents = c.ScaledHalfExtents();
  s.radius = c.ScaledRadius();
  s.height = c.ScaledHeight();
  s.trigger = c.IsTrigger() && !c.IsController();
  if (c.IsController())
    s.role = ColliderRole::Controller;
  else if (body)
    s.role = body->IsKinematic() ? ColliderRole::Kinematic : ColliderRole::Dynamic;
  // Body settings are copied for dynamic bodies alone. A changed drag on a kinematic body thus
  // leaves the build equal, and no new Bullet object is made.
  if (s.role == ColliderRole::Dynamic) {
    s.mass = body->Mass();
    s.useGravity = body->UseGravity();
    s.drag = body->Drag();
    s.angularDrag = body->AngularDrag();
    s.freezeRotation = body->FreezeRotation();
  }
  return s;
}

std::unique_ptr<btCollisionObject> MakeObject(const ColliderBuild& s, btCollisionShape* shape) {
  // Static colliders and triggers are plain collision objects, not rigid bodies. Unregister relies
  // on this: AsRigid gives null for them, which lets them be parked.
  if (s.role == ColliderRole::Static) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                         (s.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    return o;
  }
  const bool dynamic = s.role == ColliderRole::Dynamic;
  btVector3 inertia(0, 0, 0);
  if (dynamic) shape->calculateLocalInertia(s.mass, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(dynamic ? s.mass : 0, nullptr, shape, inertia);
  auto rb = std::make_unique<btRigidBody>(info);
  if (!dynamic) {
    rb->setCollisionFlags(rb->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    return rb;
  }
  rb->setDamping(s.drag, s.angularDrag);
  if (s.freezeRotation) rb->setAngularFactor(0);
  if (!s.useGravity) {
    // Both lines are needed: without the flag, adding the body to the world would set the world's
    // gravity on it again.
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // Small fast bodies would pass through thin walls in one step without a swept test.
  float minHalf =
      s.shape == ColliderShape::Box ? std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z}) : s.radius;
  // Bullet sweeps a body once it moves further than the threshold in one step. A box with half
  // extents (0.5, 0.1, 1) gets a threshold of 0.1 and a swept sphere of 0.09, which fits inside
  // it.
  rb->setCcdMotionThreshold(minHalf);
  rb->setCcdSweptSphereRadius(minHalf * 0.9f);
  return rb;
}
} // namespace

// With this callback installed Bullet no longer compares the proxies' groups and masks for pairs.
// The entry's layer, trigger and actor fields decide instead, so Build has to run before the
// object is added.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const ColliderEntry* a = EntryOf(p0);
  const ColliderEntry* b = EntryOf(p1);
  return a && b && !a->parked && !b->parked && world->PairWanted(*a, *b);
}

void DynamicsWorld::updateAabbs() {
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* o = m_collisionObjects[i];
    if (o->getUserIndex() != kBoundsKept && (m_forceUpdateAllAabbs || o->isActive())) updateSingleAabb(o);
  }
}

PhysicsParts::PhysicsParts() {
  world.setForceUpdateAllAabbs(false);
  world.setGravity(btVector3(0, -9.81f, 0));
  dispatcher.setNearCallback(NearCallback);
  queryObject.setCollisionShape(&querySphere);
}

PhysicsWorld::PhysicsWorld() : _bt((InstallBulletMemory(), std::make_unique<PhysicsParts>())), _triggers(std::make_unique<TriggerTracker>()) {
  _collides.fill(~0u);
  _bt->filter.world = this;
  _bt->broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&_bt->filter);
  _active.reserve(512);
  _controllers.reserve(64);
  _parked.reserve(256);
}

PhysicsWorld::~PhysicsWorld() { Shutdown(); }

// Creates the physics system on first use, so it is null only without a current world. Find looks
// it up without creating one.
PhysicsWorld* PhysicsWorld::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (auto* p = w->System<PhysicsWorld>()) return p;
  return &w->AddSystem<PhysicsWorld>();
}

PhysicsWorld* PhysicsWorld::Find() {
  World* w = World::Current();
  return w ? w->System<PhysicsWorld>() : nullptr;
}

// Colliders own their Bullet objects, so these must leave the world before `_bt` is destroyed.
// Each Forget takes its entry off `_active`, which ends the first loop; no exit events are sent.
void PhysicsWorld::Shutdown() {
  while (!_active.empty()) Forget(*_active.back()->collider);
  while (!_parked.empty()) DropParked(*_parked.back());
}

// Bullet passes the new value on to active bodies already in the world, except those flagged
// BT_DISABLE_WORLD_GRAVITY.
void PhysicsWorld::SetGravity(const Vec3& g) { _bt->world.setGravity(ToBt(g)); }
Vec3 PhysicsWorld::Gravity() const { return ToVec(_bt->world.getGravity()); }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    // Both rows change so that the order of the layers doesn't matter. For layers 3 and 5, bit 5
    // is cleared in row 3 and bit 3 in row 5.
    _collides[a] &= ~(1u << b);
    _collides[b] &= ~(1u << a);
  } else {
    _collides[a] |= 1u << b;
    _collides[b] |= 1u << a;
  }
  // Pairs that exist already were let through under the old rule: have them filtered again.
  for (ColliderEntry* e : _active)
    if (e->layer == a || e->layer == b) {
      // Adding it again also writes the new mask to its proxy. Parked entries need nothing here,
      // as Unpark reads the current masks.
      RemoveFromWorld(*e);
      AddToWorld(*e);
    }
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (_collides[a] >> b) & 1u;
}

LayerMask PhysicsWorld::CollidingLayers(int layer) const { return layer >= 0 && layer < 32 ? _collides[layer] : ~0u; }

bool PhysicsWorld::PairWanted(const ColliderEntry& a, const ColliderEntry& b) const {
  if (!LayersCollide(a.layer, b.layer)) return false;
  if (a.trigger || b.trigger) {
    if (!a.actor && !b.actor) return false;
  } else if (!a.dynamic && !b.dynamic) {
    // Controllers find their way with sweeps; contacts between solids matter only to dynamic
    // bodies. Answered from the entries alone: a crowd's walkers meet each other's bounds all the
    // time, and reaching for their objects would cost more than the rest of the test.
    return false;
  }
  return &a.collider->Object() != &b.collider->Object();
}

MotionController* PhysicsWorld::ControllerAt(int i) const { return _controllers[static_cast<size_t>(i)]->controller; }
int PhysicsWorld::ColliderCount() const { return static_cast<int>(_active.size()); }
int PhysicsWorld::TriggerPairCount() const { return _triggers->PairCount(); }
btDiscreteDynamicsWorld& PhysicsWorld::BulletWorld() const { return _bt->world; }

// Register gives out a new id each time. A collider switched off and on again inside a handler
// therefore fails this test for events gathered under its old id.
bool PhysicsWorld::IsLive(const Collider* c, uint32_t id) {
  return c && c->_entry && c->_entry->inWorld && c->_entry->id == id;
}

// ---------------------------------------------------------------------------------------------
// Registration

void PhysicsWorld::Register(Collider& c) {
  if (c.IsRegistered()) return;
  if (!c._entry) c._entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *c._entry;
  // Changed while it was off: it comes back with new Bullet objects.
  if (e.parked && !(BuildOf(c, ShapedBody(c)) == e.build)) DropParked(e);
  e.collider = &c;
  // The new id goes in before Build and AddToWorld, so no pair can be recorded under the previous
  // registration.
  e.id = _nextId++;
  Build(e);
  if (e.parked)
    Unpark(e);
  else
    AddToWorld(e);
  _active.push_back(&e);
  if (e.controller) _controllers.push_back(&e);
}

void PhysicsWorld::Unregister(Collider& c, bool notify) {
  ColliderEntry* e = c._entry.get();
  if (!e || !e->inWorld) return;
  // Only plain collision objects are parked; a rigid body is taken out of Bullet even if the
  // collider asks to be kept.
  if (c.KeepsInWorld() && !AsRigid(e->object.get()))
    Park(*e);
  else
    RemoveFromWorld(*e);
  std::erase(_active, e);
  std::erase(_controllers, e);
  if (e->body) {
    e->body->_entry = nullptr;
    e->body = nullptr;
  }
  e->grounded = false;
  // Copied because a handler called below may register this collider again, which changes the
  // entry's id.
  const uint32_t id = e->id;
  bool more = true;
  while (more) {
    Ref<Collider> partners[kExitChunk];
    // The pairs are taken out even when `notify` is false, so none stays behind under the old id.
    // Exits go to the partner's object alone, and partners are held as Ref because a handler may
    // destroy one that is still waiting.
    const int n = _triggers->TakePairsOf(id, partners, more);
    for (int i = 0; notify && i < n; ++i)
      if (Collider* other = partners[i].Get()) SendTrigger(other->Object(), TriggerEventKind::Exit, c);
  }
}

void PhysicsWorld::Prepare(Collider& c) {
  if (c.IsRegistered() || !c.KeepsInWorld() || (c._entry && c._entry->parked)) return;
  if (!c._entry) c._entry = std::make_unique<ColliderEntry>();
  ColliderEntry& e = *c._entry;
  e.collider = &c;
  e.id = _nextId++;
  Build(e);
  if (AsRigid(e.object.get())) return; // a body's collider leaves the world when off
  AddToWorld(e);
  Park(e);
  if (e.body) {
    e.body->_entry = nullptr;
    e.body = nullptr;
  }
}

void PhysicsWorld::Forget(Collider& c) {
  ColliderEntry* e = c._entry.get();
  if (!e) return;
  if (e->inWorld) Unregister(c, false);
  // Tested after Unregister, which may just have parked the entry.
  if (e->parked) DropParked(*e);
}

void PhysicsWorld::Rebuild(Collider& c) {
  ColliderEntry* e = c._entry.get();
  if (!e || !e->inWorld) return;
  // Build may destroy the Bullet object, so it has to leave the world first. The id and the place
  // in `_active` stay, unlike with Unregister and Register, so callers may rebuild while walking
  // the list.
  RemoveFromWorld(*e);
  Build(*e);
  AddToWorld(*e);
}

// All colliders of the object are rebuilt, since a change to one component can alter the actor
// flag they share and which of them shapes the body.
void PhysicsWorld::RefreshObject(SceneObject& o) {
  // Colliders on their way out leave the world on their own; rebuilding them would be wasted.
  for (auto& comp : o.Components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()); c && !c->Destroying()) Rebuild(*c);
}

void PhysicsWorld::Build(ColliderEntry& e) {
  Collider& c = *e.collider;
  Body* body = ShapedBody(c);
  ColliderBuild build = BuildOf(c, body);
  if (!e.object || !(build == e.build)) {
    // Keep a dynamic body's motion when only its settings change.
    btVector3 v(0, 0, 0), w(0, 0, 0);
    if (auto* old = AsRigid(e.object.get()); old && e.dynamic) {
      v = old->getLinearVelocity();
      w = old->getAngularVelocity();
    }
    e.object.reset();
    e.shape = MakeShape(build);
    e.object = MakeObject(build, e.shape.get());
    e.object->setUserPointer(&e);
    if (build.role == ColliderRole::Controller) e.object->setUserIndex(kBoundsKept);
    if (auto* rb = AsRigid(e.object.get()); rb && build.role == ColliderRole::Dynamic) {
      rb->setLinearVelocity(v);
      rb->setAngularVelocity(w);
    }
    e.build = build;
  }
  e.controller = c.IsController() ? static_cast<MotionController*>(&c) : nullptr;
  if (e.body && e.body != body) e.body->_entry = nullptr;
  e.body = body;
  if (body) body->_entry = &e;
  e.trigger = build.trigger;
  e.dynamic = build.role == ColliderRole::Dynamic;
  e.actor = e.controller || IsActorObject(c.Object());
  e.layer = c.Layer();
  e.scale = glm::abs(c.GetTransform().LossyScale());
  e.version = 0;
}

void PhysicsWorld::AddToWorld(ColliderEntry& e) {
  // The pose goes in before the object does: the broadphase then keeps its exact bounds, where a
  // later bounds update would fatten them (by half the object's size) as if it were moving.
  WritePose(e);
  // The broadphase proxy carries the layer as its group and the colliding layers as its mask:
  // queries filter on the proxy alone, and the bodies' swept tests keep to the layer rules.
  const int group = static_cast<int>(Layers::Bit(e.layer));
  const int mask = static_cast<int>(CollidingLayers(e.layer));
  if (auto* rb = AsRigid(e.object.get()))
    _bt->world.addRigidBody(rb, group, mask);
  else
    _bt->world.addCollisionObject(e.object.get(), group, mask);
  // Actors are never put to sleep: a sleeping pair gets no contacts and so no trigger events.
  // Everything else sleeps, so that the world doesn't refresh its bounds every step.
  e.object->forceActivationState(e.actor ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  e.inWorld = true;
  e.boundsSet = false;
  Listed(e, true);
}

void PhysicsWorld::Listed(ColliderEntry& e, bool in) {
  if (e.layer < 0 || e.layer >= 32) return;
  auto& list = _byLayer[static_cast<size_t>(e.layer)];
  if (in)
    list.push_back(&e);
  else
    std::erase(list, &e);
}

void PhysicsWorld::RemoveFromWorld(ColliderEntry& e) {
  if (!e.inWorld) return;
  Listed(e, false);
  if (auto* rb = AsRigid(e.object.get()))
    _bt->world.removeRigidBody(rb);
  else
    _bt->world.removeCollisionObject(e.object.get());
  e.inWorld = false;
}

// A parked object leaves every pair, matches no filter and waits far below the map (each at its own
// spot), so that coming back is a bounds change that finds its pairs again.
void PhysicsWorld::Park(ColliderEntry& e) {
  Listed(e, false);
  btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
  _bt->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &_bt->dispatcher);
  proxy->m_collisionFilterGroup = 0;
  proxy->m_collisionFilterMask = 0;
  btTransform away = e.object->getWorldTransform();
  away.setOrigin(btVector3(static_cast<float>(e.id % 1000) * 16.0f, -1e5f, 0));
  e.object->setWorldTransform(away);
  _bt->world.updateSingleAabb(e.object.get());
  e.object->forceActivationState(DISABLE_SIMULATION);
  e.inWorld = false;
  e.parked = true;
  _parked.push_back(&e);
}

void PhysicsWorld::Unpark(ColliderEntry& e) {
  std::erase(_parked, &e);
  e.parked = false;
  btBroadphaseProxy* proxy = e.object->getBroadphaseHandle();
  proxy->m_collisionFilterGroup = static_cast<int>(Layers::Bit(e.layer));
  proxy->m_collisionFilterMask = static_cast<int>(CollidingLayers(e.layer));
  e.object->forceActivationState(e.actor ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  e.inWorld = true;
  e.boundsSet = false;
  Listed(e, true);
  WritePose(e);
}

void PhysicsWorld::DropParked(ColliderEntry& e) {
  std::erase(_parked, &e);
  e.parked = false;
  // Called directly because RemoveFromWorld returns early for a parked entry, whose `inWorld` is
  // false. The entry keeps the object until Build replaces it.
  _bt->world.removeCollisionObject(e.object.get());
}

void PhysicsWorld::WritePose(ColliderEntry& e) {
  Collider& c = *e.collider;
  Transform& t = c.GetTransform();
  const Quat rot = e.controller ? math::Identity : t.Rotation();
  const btTransform x = ToBt(t.TransformPoint(c.Center()), rot);
  e.object->setWorldTransform(x);
  if (auto* rb = AsRigid(e.object.get()); rb && e.dynamic) {
    rb->setInterpolationWorldTransform(x);
    rb->activate(true);
  }
  if (e.inWorld) {
    if (e.controller)
      KeepBounds(e);
    else
      _bt->world.updateSingleAabb(e.object.get());
  }
  e.version = t.WorldVersion();
}

// A walking controller moves a little every frame; bounds fitted to it would be taken out of the
// broadphase tree and put back (and their pairs looked for again) every frame. Its bounds are
// wider instead and move only once it walks out of them.
void PhysicsWorld::KeepBounds(ColliderEntry& e) {
  constexpr float kSlack = 0.3f;
  btVector3 lo, hi;
  e.object->getCollisionShape()->getAabb(e.object->getWorldTransform(), lo, hi);
  const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  const Vec3 exactMin = ToVec(lo - threshold), exactMax = ToVec(hi + threshold);
  // Still within them, they are handed over unchanged all the same: the broadphase keeps what
  // moves apart from what rests, and moving a proxy between the two costs it allocations.
  if (!e.boundsSet || !glm::all(glm::greaterThanEqual(exactMin, e.boundsMin)) ||
      !glm::all(glm::lessThanEqual(exactMax, e.boundsMax))) {
    e.boundsMin = exactMin - Vec3(kSlack);
    e.boundsMax = exactMax + Vec3(kSlack);
    e.boundsSet = true;
  }
  _bt->broadphase.setAabb(e.object->getBroadphaseHandle(), ToBt(e.boundsMin), ToBt(e.boundsMax), &_bt->dispatcher);
}

void PhysicsWorld::SyncPose(Collider& c) {
  if (c.IsRegistered()) WritePose(*c._entry);
}

// ---------------------------------------------------------------------------------------------
// Stepping

void PhysicsWorld::FixedStep(float dt) {
  SyncMoved();
  // With 0 substeps Bullet advances by exactly `dt` in one go, without saving up time or
  // interpolating.
  _bt->world.stepSimulation(dt, 0);
  WriteBackBodies();
  ScanContacts();
  DeliverTriggerEvents();
}

void PhysicsWorld::LateStep(float gameDt, float) {
  if (gameDt <= 0) return;
  // Index and size are read afresh each round, so the loop stays within the list if a step adds or
  // removes controllers.
  for (size_t i = 0; i < _controllers.size(); ++i) _controllers[i]->controller->StepMotion(gameDt);
}

void PhysicsWorld::SyncMoved() {
  for (size_t i = 0; i < _active.size(); ++i) {
    ColliderEntry& e = *_active[i];
    Collider& c = *e.collider;
    if (c.Layer() != e.layer) {
      Rebuild(c);
      continue;
    }
    const Transform& t = c.GetTransform();
    // An unchanged version means that nothing moved since the last WritePose or WriteBackBodies,
    // so colliders at rest cost just this comparison.
    if (t.WorldVersion() == e.version) continue;
    const Vec3 s = glm::abs(t.LossyScale());
    // Size is baked into the Bullet shape, so a new scale needs a rebuild while a move or turn
    // needs only the pose. Mirroring from 1 to -1 leaves the absolute scale equal and counts as a
    // move.
    if (glm::any(glm::greaterThan(glm::abs(s - e.scale), Vec3(1e-5f))))
      Rebuild(c);
    else
      WritePose(e);
  }
}

void PhysicsWorld::WriteBackBodies() {
  for (ColliderEntry* e : _active) {
    if (!e->dynamic) continue;
    const btTransform& x = e->object->getWorldTransform();
    const Quat rot = ToQuat(x.getRotation());
    Transform& t = e->collider->GetTransform();
    // Undoes the centre offset from WritePose. With centre (0, 1, 0), scale 2 and no rotation, a
    // Bullet origin at y = 5 puts the transform at y = 3.
    const Vec3 offset = rot * (e->collider->Center() * t.LossyScale());
    t.SetPositionAndRotation(ToVec(x.getOrigin()) - offset, rot);
    // Without this SyncMoved would take the body's own motion for a move by game code and write
    // the pose back every step.
    e->version = t.WorldVersion();
  }
}

void PhysicsWorld::ScanContacts() {
  for (ColliderEntry* e : _active) e->grounded = false;
  _triggers->BeginStep();
  btCollisionDispatcher& d = _bt->dispatcher;
  for (int i = 0; i < d.getNumManifolds(); ++i) {
    const btPersistentManifold& m = *d.getManifoldByIndexInternal(i);
    ColliderEntry* a = EntryOf(m.getBody0());
    ColliderEntry* b = EntryOf(m.getBody1());
    if (!a || !b || !a->inWorld || !b->inWorld) continue;
    if (a->trigger || b->trigger) {
      if (Touching(m) && PairWanted(*a, *b) && (TouchIsExact(m) || BoundsMeet(*m.getBody0(), *m.getBody1())))
        _triggers->Add(a->id, a->collider, b->id, b->collider);
      continue;
    }
    if (a->dynamic && !a->grounded) a->grounded = Supports(m, m.getBody0());
    if (b->dynamic && !b->grounded) b->grounded = Supports(m, m.getBody1());
  }
  _triggers->EndScan();
}

void PhysicsWorld::DeliverTriggerEvents() {
  for (const TriggerEvent& ev : _triggers->Events()) {
    Collider* a = ev.ca.Get();
    Collider* b = ev.cb.Get();
    if (!a || !b) continue;
    // Exits skip the IsLive test below: a collider that has left the world since the scan is still
    // reported, as long as it exists.
    if (ev.kind == TriggerEventKind::Exit) {
      SendTrigger(a->Object(), ev.kind, *b);
      SendTrigger(b->Object(), ev.kind, *a);
      continue;
    }
    if (!IsLive(a, ev.a) || !IsLive(b, ev.b)) continue;
    // Marked before either handler runs; if the tracker refuses, neither side gets the enter.
    if (ev.kind == TriggerEventKind::Enter && !_triggers->MarkEntered(ev.a, ev.b)) continue;
    SendTrigger(a->Object(), ev.kind, *b);
    // The first side's handler may have taken either collider out of the world.
    if (IsLive(a, ev.a) && IsLive(b, ev.b)) SendTrigger(b->Object(), ev.kind, *a);
  }
}

// ---------------------------------------------------------------------------------------------
// Debug

void PhysicsWorld::DebugShapes(std::vector<DebugShape>& out) const {
  out.clear();
  for (const ColliderEntry* e : _active) {
    const Collider& c = *e->collider;
    DebugShape s;
    s.shape = c.Shape();
    const Quat rot = e->controller ? math::Identity : c.GetTransform().Rotation();
    // The matrix carries no scale because `size` below is already the scaled full extent. Parked
    // colliders are not in `_active` and so aren't drawn.
    s.world = glm::translate(Mat4(1.0f), c.WorldCenter()) * glm::mat4_cast(rot);
    s.size = c.ScaledHalfExtents() * 2.0f;
    s.trigger = e->trigger;
    s.layer = e->layer;
    out.push_back(s);
  }
}

} // namespace engine
