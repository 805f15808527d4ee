#include "engine/physics/TriggerPairs.h"

#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsParts.h"
#include "engine/physics/ShapeOverlap.h"

#include <new>

namespace engine {

using namespace bullet_math;

namespace {
// Marks the contact point of an exact overlap; Bullet's own flags are the low bits, and trigger
// manifolds never reach the solver that reads them.
constexpr int kExactTouch = 1 << 30;

btCollisionAlgorithmConstructionInfo InfoFor(btCollisionDispatcher& d) { return {&d, 0}; }

// Reports a trigger pair's overlap as one contact point at zero distance in the pair's manifold,
// which is where the step's scan reads every pair from.
class TriggerOverlapAlgorithm final : public btCollisionAlgorithm {
public:
  explicit TriggerOverlapAlgorithm(btCollisionDispatcher& d) : btCollisionAlgorithm(InfoFor(d)) {}
  TriggerOverlapAlgorithm(const TriggerOverlapAlgorithm&) = delete;
  TriggerOverlapAlgorithm& operator=(const TriggerOverlapAlgorithm&) = delete;
  ~TriggerOverlapAlgorithm() override {
    if (_manifold) m_dispatcher->releaseManifold(_manifold);
  }

  void processCollision(const btCollisionObjectWrapper* w0, const btCollisionObjectWrapper* w1,
                        const btDispatcherInfo&, btManifoldResult*) override {
    const btCollisionObject* a = w0->getCollisionObject();
    const btCollisionObject* b = w1->getCollisionObject();
    // Made when the pair is first processed and dropped with it, as Bullet's own algorithms do:
    // the solver takes the bodies' contacts in the order of the dispatcher's manifold list, so
    // the list must come out the same as theirs would.
    if (!_manifold) _manifold = m_dispatcher->getNewManifold(a, b);
    _manifold->clearManifold();
    OverlapVolume va, vb;
    if (VolumeOf(*a, va) && VolumeOf(*b, vb) && VolumesOverlap(va, vb)) {
      btManifoldPoint touch(btVector3(0, 0, 0), btVector3(0, 0, 0), btVector3(0, 1, 0), 0);
      touch.m_contactPointFlags = kExactTouch;
      _manifold->addManifoldPoint(touch);
    }
  }

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }

  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (_manifold) manifolds.push_back(_manifold);
  }

private:
  btPersistentManifold* _manifold = nullptr;
};
} // namespace

bool TouchIsExact(const btPersistentManifold& m) {
  return m.getNumContacts() == 1 && (m.getContactPoint(0).m_contactPointFlags & kExactTouch) != 0;
}

bool VolumeOf(const btCollisionObject& o, OverlapVolume& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  const btTransform& x = o.getWorldTransform();
  switch (shape->getShapeType()) {
  case SPHERE_SHAPE_PROXYTYPE:
    out.core = OverlapVolume::Core::Point;
    out.half = Vec3(0);
    out.radius = static_cast<const btSphereShape*>(shape)->getRadius();
    break;
  case CAPSULE_SHAPE_PROXYTYPE: {
    const auto* capsule = static_cast<const btCapsuleShape*>(shape);
    if (capsule->getUpAxis() != 1) return false;
    out.core = OverlapVolume::Core::Segment;
    out.half = Vec3(0, capsule->getHalfHeight(), 0);
    out.radius = capsule->getRadius();
    break;
  }
  case BOX_SHAPE_PROXYTYPE: {
    // Against round shapes Bullet's box has its edges rounded by its margin; so has this one.
    const auto* box = static_cast<const btBoxShape*>(shape);
    out.core = OverlapVolume::Core::Box;
    out.half = ToVec(box->getHalfExtentsWithoutMargin());
    out.radius = box->getMargin();
    break;
  }
  default:
    return false;
  }
  out.centre = ToVec(x.getOrigin());
  out.rotation = ToQuat(x.getRotation());
  return true;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (!pair.m_algorithm) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const ColliderEntry* a = EntryOf(o0);
    const ColliderEntry* b = EntryOf(o1);
    OverlapVolume v;
    if (a && b && (a->trigger || b->trigger) && dispatcher.needsCollision(o0, o1) && VolumeOf(*o0, v) &&
        VolumeOf(*o1, v))
      pair.m_algorithm = new (dispatcher.allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm)))
          TriggerOverlapAlgorithm(dispatcher);
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

} // namespace engine
