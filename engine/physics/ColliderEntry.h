#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"

#include <cstdint>
#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace engine {

class Collider;
class Body;
class MotionController;

/// How a collider takes part in the collision world.
enum class ColliderRole : uint8_t { Static, Kinematic, Dynamic, Controller };

/// Everything a collider's Bullet shape and object are made from; a collider that leaves the
/// world and comes back with the same values keeps its Bullet objects.
struct ColliderBuild {
  ColliderShape shape = ColliderShape::Box;
  Vec3 halfExtents{0};
  float radius = 0;
  float height = 0;
  bool trigger = false;
  ColliderRole role = ColliderRole::Static;
  float mass = 0;
  bool useGravity = true;
  float drag = 0;
  float angularDrag = 0;
  bool freezeRotation = false;
  bool operator==(const ColliderBuild&) const = default;
};

/// What the collision world keeps for one collider (owned by the collider, kept while it is out of
/// the world so that coming back costs little). Only the physics sources see it.
struct ColliderEntry {
  Collider* collider = nullptr;
  /// The Body this collider gives its shape to, if any.
  Body* body = nullptr;
  MotionController* controller = nullptr;
  /// Never reused within one collision world, so a stale trigger pair can't match a new collider.
  uint32_t id = 0;
  /// What `shape` and `object` were made from.
  ColliderBuild build;
  std::unique_ptr<btCollisionShape> shape;
  /// A btRigidBody for bodies and controllers, a plain collision object otherwise.
  std::unique_ptr<btCollisionObject> object;
  /// Transform::WorldVersion() when the pose was last written into the collision world.
  uint64_t version = 0;
  /// Object scale the shape was built for.
  Vec3 scale{1};
  /// Object layer the broadphase pairs were filtered with.
  int layer = 0;
  bool trigger = false;
  /// Has a Body or a MotionController: trigger pairs need one of these on at least one side.
  bool actor = false;
  /// Moved by the simulation (a non-kinematic Body).
  bool dynamic = false;
  bool inWorld = false;
  /// Out of the world but still in Bullet's, filtered out of everything (a keepInWorld collider).
  bool parked = false;
  /// A dynamic body that stood on something during the last physics step.
  bool grounded = false;
  /// A controller's broadphase bounds, wider than its capsule so that a walk doesn't move them
  /// every frame (set: `boundsSet`).
  bool boundsSet = false;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};
};

} // namespace engine
