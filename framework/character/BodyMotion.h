#pragma once
#include "engine/core/Handle.h"
#include "engine/render/ShapePose.h"
#include "framework/Namespace.h"

namespace engine {
class BlobShadow;
} // namespace engine

namespace framework {

class Character;
class WeaponHandler;

/// How a character's body moves for the eye only (the pose of its model; the capsule, the damage
/// areas and the rules never see it). Put it on the character's model object. The body bobs and
/// sways as it walks, more the faster it goes; a lunge leans it forward into each melee swing of
/// its weapon before the hit; at death it tips over backwards or, some seconds after a ragdoll
/// fall, sinks into the ground with its shadow.
class BodyMotion : public ShapePose {
  SCRAPDAYS_COMPONENT(BodyMotion)
public:
  /// Height of each bounce of the walk at full speed, and how far one step carries the body.
  float BobHeight = 0.07f;
  float StrideLength = 1.1f;
  /// Speed (units per second) from which the bob is at its full height; slower walks bob less.
  float BobFullSpeed = 4;
  /// Side-to-side roll of the walk at full speed, in degrees.
  float SwayDegrees = 3;
  /// How far the body moves and leans (degrees) into a melee swing at its deepest; 0: no lunge.
  float LungeDistance = 0;
  float LungeLean = 0;
  /// Game seconds the body takes to come back from the lunge after the swing.
  float LungeRecover = 0.2f;
  /// Game seconds the tip-over at death takes; 0: the body does not tip (a ragdoll falls instead).
  float FallSeconds = 0;
  /// How far the body is raised as it lies down, so that it lies on the ground and not in it.
  float FallLift = 0.45f;
  /// Game seconds after death the body starts to sink into the ground; below 0: it never sinks.
  float SinkDelay = -1;
  /// Game seconds the sinking takes.
  float SinkSeconds = 1;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void AfterUpdate() override;

  /// Degrees the body has tipped backwards `t` game seconds after its death (0 .. 90).
  float FallAngle(float t) const;
  /// 0 .. 1: how far the body has sunk `t` game seconds after its death.
  float SinkShare(float t) const;
  /// 0 .. 1: how deep the body leans into a swing `t` game seconds after its weapon was used,
  /// for a swing that winds up for `windUp` seconds and hits for `hit` seconds.
  float LungeShare(float t, float windUp, float hit) const;
  /// The bob's current share of its full height (0 standing .. 1 at full speed).
  float BobScale() const { return _bobScale; }

private:
  void Rest();

  Ref<Character> _character;
  Ref<engine::BlobShadow> _shadow;
  Ref<WeaponHandler> _hands;
  Vec3 _lastFeet{0};
  bool _hasFeet = false;
  float _phase = 0;
  float _bobScale = 0;
  double _deadAt = -1;
};

} // namespace framework
