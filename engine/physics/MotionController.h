#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <cstdint>

namespace engine {

/// What a MotionController touched during its last move (bits).
enum MotionFlags : uint8_t { MotionNone = 0, MotionSides = 1, MotionAbove = 2, MotionBelow = 4 };

/// A kinematic, upright capsule that walks: every frame it moves by its requested planar movement
/// and by gravity, slides along the solids in its way, climbs steps up to `stepOffset` and keeps
/// to the ground below it. It is a Collider (a solid capsule) that triggers see; it pushes dynamic
/// bodies and is blocked by everything else solid whose layer collides with its own. The default
/// centre (0, 1, 0) puts the object's origin at the capsule's feet.
///
/// JSON: {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0],
///        "stepOffset": 0.3, "slopeLimit": 45, "skinWidth": 0.05, "gravity": 20,
///        "useGravity": true, "groundSnap": 0.3, "maxFallSpeed": 30}
class MotionController : public Collider {
  SCRAPDAYS_COMPONENT(MotionController)
  /// Highest step it climbs, in units (JSON "stepOffset"), default 0.3.
  float _stepOffset = 0.3f;
  /// Steepest ground it stands on, in degrees (JSON "slopeLimit"), default 45.
  float _slopeLimit = 45;
  /// Gap kept between the capsule and solids, in units (JSON "skinWidth"), default 0.05; more than the
  /// collision world's contact margin (0.02), so that walking sweeps don't test the ground under it.
  float _skinWidth = 0.05f;
  /// Downward acceleration in the air, units/s² (JSON "gravity"), default 20.
  float _gravity = 20;
  /// Falls at all (JSON "useGravity"), default true.
  bool _useGravity = true;
  /// How far below it the ground is still followed while walking, in units (JSON "groundSnap").
  float _groundSnap = 0.3f;
  /// Fastest fall, units/s (JSON "maxFallSpeed"), default 30.
  float _maxFallSpeed = 30;
  /// Walked over the navigation mesh by the world's crowd wherever the mesh reaches, instead of by
  /// sweeps (JSON "navAgent"), default false.
  bool _navAgent = false;

public:
  MotionController();
  void Configure(const Config& cfg) override;
  bool IsController() const override { return true; }
  void OnEnable() override;

  /// The requested planar velocity (units/s); its vertical part is dropped.
  void SetMovement(const Vec3& planarVelocity);
  const Vec3& Movement() const { return _movement; }
  /// How it actually moved during its last step (units/s, vertical part included).
  const Vec3& Velocity() const { return _velocity; }
  /// Sets the movement to the planar part and the vertical speed to the vertical part.
  void SetVelocity(const Vec3& velocity);
  /// Unit planar direction of the latest non-zero movement (or as set); +Z at first.
  const Vec3& Direction() const { return _direction; }
  void SetDirection(const Vec3& direction);
  float VerticalSpeed() const { return _verticalSpeed; }
  bool IsGrounded() const { return _grounded; }
  /// MotionFlags bits of the last move.
  uint8_t LastFlags() const { return _flags; }
  float StepOffset() const { return _stepOffset; }
  float SlopeLimit() const { return _slopeLimit; }
  float SkinWidth() const { return _skinWidth; }

  bool NavAgent() const { return _navAgent; }
  void SetNavAgent(bool on) { _navAgent = on; }
  /// While true the crowd moves it over the navigation mesh and its own step does nothing; false
  /// again whenever it is enabled.
  void SetSurfaceDriven(bool on) { _surfaceDriven = on; }
  bool SurfaceDriven() const { return _surfaceDriven; }
  /// The mesh polygon the crowd last put it on (0: none).
  uint64_t SurfacePolygon() const { return _surfacePolygon; }
  /// The crowd's move: feet at `feet` on mesh polygon `polygon`, standing, having moved at `velocity`.
  void PlaceOnSurface(const Vec3& feet, uint64_t polygon, const Vec3& velocity);
  /// Whether something other than its own moves changed its transform since the last of them.
  bool MovedFromOutside() const;

  /// Moves by `displacement` now, sliding along solids; returns MotionFlags bits.
  uint8_t Move(const Vec3& displacement);
  /// Puts the feet at `position` without sweeping, and stops any fall.
  void Teleport(const Vec3& position);
  /// One frame of walking: movement and gravity over `dt` game seconds (the collision world
  /// calls this for every controller once per frame, after the updates).
  void StepMotion(float dt);

private:
  /// Sweeps towards `to` and stops the skin width short of a hit; `hit` (if given) says what it met.
  Vec3 SweepTo(const Vec3& from, const Vec3& to, ControllerHit* hit = nullptr);
  /// Level walk along walls (and up walkable slopes); `blocked` when a wall was met, `clear` when
  /// nothing was.
  Vec3 Slide(Vec3 centre, Vec3 motion, bool& blocked, bool& clear);
  /// The level part of a move, with a climb onto a step when a wall stops it.
  Vec3 Walk(const Vec3& centre, const Vec3& horizontal, bool wasGrounded, float& climbed, uint8_t& flags, bool& clear);
  /// Down by `fall` (and by the snap when it stood on the ground), landing on what it can stand on.
  Vec3 Land(Vec3 centre, float fall, bool snap, bool clearWalk, uint8_t& flags);
  /// After a level walk that met nothing: whether the flat ground it stood on is still under it,
  /// which a short ray tells for less than a sweep.
  bool StillOnFlatGround(const Vec3& centre) const;
  bool Walkable(const Vec3& normal) const;
  bool StandsOnEdge(const Vec3& contact, const Vec3& centre) const;
  void Place(const Vec3& centre);

  Vec3 _movement{0};
  Vec3 _direction{0, 0, 1};
  Vec3 _velocity{0};
  float _verticalSpeed = 0;
  bool _grounded = false;
  uint8_t _flags = MotionNone;
  /// Transform version after its own last move: anything else means it was moved from outside.
  uint64_t _placedVersion = 0;
  /// Look for solids it overlaps before the next move (after a teleport, or a sweep that started stuck).
  bool _checkOverlap = true;
  /// Standing still, the ground under it is looked at again only this often (game time).
  double _idleRecheckAt = 0;
  /// The flat ground it last landed on and that ground's height; unset on anything else.
  Ref<Collider> _flatGround;
  float _flatGroundY = 0;
  bool _surfaceDriven = false;
  uint64_t _surfacePolygon = 0;
};

} // namespace engine
