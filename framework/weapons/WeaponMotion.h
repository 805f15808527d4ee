#pragma once
#include "engine/core/Handle.h"
#include "engine/render/ShapePose.h"
#include "framework/Namespace.h"

namespace framework {

class Weapon;

/// How a held weapon moves when it is used, for the eye only (the weapon's pose; its damage area
/// and its muzzle stay where the rules put them). Put it on the weapon's object. A melee weapon
/// swings its shapes around the holder through an arc timed on the use: drawn back while the
/// swing winds up, swept across the front while the damage area is on, brought back after. Any
/// other weapon kicks back a little at every shot and settles again. The sweep passes the front of
/// the holder as the damage area switches on, since that is when the hit lands.
class WeaponMotion : public ShapePose {
  SCRAPDAYS_COMPONENT(WeaponMotion)
public:
  /// Degrees the melee swing sweeps from its drawn-back end to its far end.
  float SwingArc = 110;
  /// Share of the arc the weapon is drawn back (to its holder's right) before the sweep.
  float SwingBack = 0.35f;
  /// Game seconds the weapon takes to come back to rest after the sweep.
  float SwingReturn = 0.18f;
  /// How far a shot kicks the weapon back, and how long it takes to settle.
  float RecoilDistance = 0.16f;
  float RecoilSeconds = 0.12f;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void AfterUpdate() override;

  /// The swing's turn about the holder's up axis (degrees; positive draws back to the right),
  /// `t` game seconds after a use, for a weapon whose area switches on `windUp` seconds after the
  /// use and stays on for `active` seconds.
  float SwingAngle(float t, float windUp, float active) const;
  /// The share of RecoilDistance the weapon is kicked back `t` game seconds after a shot.
  float RecoilShare(float t) const;

private:
  Ref<Weapon> _weapon;
};

} // namespace framework
