#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

class Collider;
struct ColliderEntry;

/// How Body::AddForce changes the velocity.
enum class ForceMode {
  /// Newtons, spread over the next physics step (velocity += force / mass x step).
  Force = 0,
  /// At once: velocity += impulse / mass.
  Impulse = 1,
  /// Like Force but ignoring mass.
  Acceleration = 2,
  /// Like Impulse but ignoring mass.
  VelocityChange = 3,
};

/// Makes its object a rigid body. The body's shape is the first solid Collider on the same object
/// (not a trigger, not a MotionController); without one the body does nothing and says so once.
/// A dynamic body is moved by the simulation and writes its pose back to the object after every
/// physics step; a kinematic body is moved by game code and pushes dynamic bodies aside.
///
/// JSON: {"type": "Body", "mass": 1, "kinematic": false, "useGravity": true, "drag": 0,
///        "angularDrag": 0.05, "freezeRotation": false}
class Body : public Component {
  SCRAPDAYS_COMPONENT(Body)
  /// Mass in kilograms, above 0 (JSON "mass"), default 1.
  float _mass = 1;
  /// Moved only by its transform; not by forces, gravity or contacts (JSON "kinematic").
  bool _kinematic = false;
  /// Falls with the world's gravity (JSON "useGravity"), default true.
  bool _useGravity = true;
  /// Share of the linear velocity lost per second, 0 to 1 (JSON "drag"), default 0.
  float _drag = 0;
  /// Share of the angular velocity lost per second, 0 to 1 (JSON "angularDrag"), default 0.05.
  float _angularDrag = 0.05f;
  /// Never turns (JSON "freezeRotation"), default false.
  bool _freezeRotation = false;

public:
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Pushes the body through its centre. Does nothing while the body is kinematic or not in the
  /// collision world.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  Vec3 Velocity() const;
  void SetVelocity(const Vec3& velocity);
  Vec3 AngularVelocity() const;
  /// A dynamic body that rested on a solid (contact normal within 45 degrees of up) during the
  /// last physics step.
  bool IsGrounded() const;

  float Mass() const { return _mass; }
  void SetMass(float mass);
  bool IsKinematic() const { return _kinematic; }
  void SetKinematic(bool kinematic);
  bool UseGravity() const { return _useGravity; }
  void SetUseGravity(bool useGravity);
  float Drag() const { return _drag; }
  float AngularDrag() const { return _angularDrag; }
  bool FreezeRotation() const { return _freezeRotation; }
  /// The collider that gives the body its shape, or null.
  Collider* ShapeCollider() const;
  /// Whether the body is in the collision world now.
  bool IsSimulated() const { return _entry != nullptr; }

private:
  void Refresh();
  friend class PhysicsWorld;
  ColliderEntry* _entry = nullptr;
  bool _warnedNoShape = false;
};

} // namespace engine
