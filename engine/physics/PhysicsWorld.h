#pragma once
#include "engine/core/Math.h"
#include "engine/physics/DebugShape.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class btDiscreteDynamicsWorld;

namespace engine {

class Collider;
struct ColliderEntry;
class MotionController;
struct PhysicsParts;
class TriggerTracker;

/// What a MotionController's sweep ran into.
struct ControllerHit {
  float fraction = 1;
  Vec3 normal{0};
  Vec3 point{0};
  Collider* collider = nullptr;
};

/// The collision world of the running World, on Bullet. Colliders join it while they are enabled
/// and active; each fixed step it writes the poses of objects that game code moved, steps the
/// bodies, writes dynamic bodies' poses back, and delivers trigger enter / stay / exit. Once per
/// frame (after the updates) it walks every MotionController.
///
/// Trigger events go to every enabled component of the two colliders' own objects (not to parents),
/// for pairs where at least one side is a trigger and at least one side's object has a Body or a
/// MotionController; colliders of one object never pair. Enter comes in the first step of an
/// overlap, stay in every later one, exit in the first step without it. A collider that leaves the
/// world while in a pair (disabled, deactivated, destroyed) sends OnTriggerExit at once to the
/// components of the other side only; its own, now disabled, components hear nothing.
class PhysicsWorld : public WorldSystem {
public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  /// The current world's collision world, added to it on first use; null without a world.
  static PhysicsWorld* Get();
  /// The current world's collision world if it has one.
  static PhysicsWorld* Find();

  void FixedStep(float dt) override;
  void LateStep(float gameDt, float realDt) override;
  void Shutdown() override;

  void SetGravity(const Vec3& gravity);
  Vec3 Gravity() const;
  /// Colliders on these two layers neither block each other nor make trigger pairs, from now on
  /// (overlapping pairs end at the next step).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool LayersCollide(int a, int b) const;
  /// The layers that collide with `layer`.
  LayerMask CollidingLayers(int layer) const;

  /// Queries: see Physics.h. None of them allocates.
  int OverlapSphere(const Vec3& centre, float radius, std::span<Collider*> buffer, LayerMask mask,
                    bool includeTriggers) const;
  int OverlapBox(const Vec3& centre, const Vec3& halfExtents, const Quat& rotation, std::span<Collider*> buffer,
                 LayerMask mask, bool includeTriggers) const;
  int OverlapSphereEach(const Vec3& centre, float radius, LayerMask mask, bool includeTriggers,
                        void (*visit)(Collider&, void*), void* context) const;
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit, LayerMask mask,
               bool includeTriggers) const;
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance, RaycastHit& hit,
                  LayerMask mask, bool includeTriggers) const;

  /// Every collider in the world with its world pose, for the debug overlay. Reuses `out`.
  void DebugShapes(std::vector<DebugShape>& out) const;
  int ColliderCount() const;
  /// The MotionControllers in the world, in registration order.
  int ControllerCount() const { return static_cast<int>(_controllers.size()); }
  MotionController* ControllerAt(int i) const;
  /// Trigger pairs that overlap now.
  int TriggerPairCount() const;
  /// The Bullet world underneath, for benchmarks that compare against raw calls.
  btDiscreteDynamicsWorld& BulletWorld() const;

  /// For the physics components.
  void Register(Collider& c);
  void Unregister(Collider& c, bool notify = true);
  /// Makes the Bullet objects of a keepInWorld collider that is off, kept out of everything until
  /// it registers.
  void Prepare(Collider& c);
  /// Takes the collider out for good (it is being destroyed), parked or not.
  void Forget(Collider& c);
  /// Re-creates a registered collider after its shape, trigger flag or role changed.
  void Rebuild(Collider& c);
  /// Re-creates every registered collider on the object (a Body was enabled or disabled).
  void RefreshObject(SceneObject& o);
  /// Sweeps a controller's capsule between two centres against what blocks it; on a hit returns
  /// true and fills `hit`.
  bool SweepController(const Collider& self, const Vec3& from, const Vec3& to, ControllerHit& hit) const;
  /// Moves a capsule centre out of the solids it overlaps; returns whether it had to.
  bool PushOutController(const Collider& self, Vec3& centre) const;
  /// Writes a collider's current pose into the collision world now.
  void SyncPose(Collider& c);

private:
  static bool IsLive(const Collider* c, uint32_t id);
  void Build(ColliderEntry& e);
  void AddToWorld(ColliderEntry& e);
  void RemoveFromWorld(ColliderEntry& e);
  void Park(ColliderEntry& e);
  void Unpark(ColliderEntry& e);
  void DropParked(ColliderEntry& e);
  void WritePose(ColliderEntry& e);
  void KeepBounds(ColliderEntry& e);
  void SyncMoved();
  void WriteBackBodies();
  void ScanContacts();
  void DeliverTriggerEvents();
  bool PairWanted(const ColliderEntry& a, const ColliderEntry& b) const;
  void Listed(ColliderEntry& e, bool in);
  /// Overlaps of the query object with the colliders of `mask`'s layers, when those are few: the
  /// broadphase would walk every collider near the query (a crowd) to find them. False when they
  /// are many, for the broadphase to do it.
  template <class Callback> bool OverlapFew(LayerMask mask, Callback& cb) const;
  friend struct PairFilter;

  std::unique_ptr<PhysicsParts> _bt;
  std::unique_ptr<TriggerTracker> _triggers;
  std::vector<ColliderEntry*> _active;      // in the world, in registration order (entries are the colliders')
  std::vector<ColliderEntry*> _controllers; // the MotionControllers among them
  std::vector<ColliderEntry*> _parked;      // switched off but kept in Bullet's world
  std::array<uint32_t, 32> _collides;       // bit j of [i]: layers i and j collide
  std::array<std::vector<ColliderEntry*>, 32> _byLayer; // in the world, by layer, in the order they joined
  uint32_t _nextId = 1;
};

} // namespace engine
