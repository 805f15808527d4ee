#pragma once
#include "engine/core/Handle.h"
#include "framework/weapons/Weapon.h"

namespace framework {

class TouchDamage;

/// A weapon that swings: each use switches its damage area (a trigger TouchDamage on a child
/// object) on after InitialDelay, for ActiveDuration, so that everything it touches is hit once.
class MeleeWeapon : public Weapon {
  SCRAPDAYS_COMPONENT(MeleeWeapon)
public:
  /// Child object with a trigger collider and a TouchDamage; switched off between swings.
  Ref<TouchDamage> DamageArea;
  /// Game seconds from the use to the area switching on.
  float InitialDelay = 0;
  /// Game seconds the area stays on per use.
  float ActiveDuration = 0.3f;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDisable() override;
  void Update() override;
  void SetOwner(Character* owner, WeaponHandler* handler) override;

  /// One swing.
  void WeaponUse() override;
  bool AreaActive() const;

private:
  void SetAreaActive(bool active);
  void StepSwing();

  bool _areaConfigured = false;
  bool _swinging = false;
  /// Game times at which the running swing's area goes on and off (no allocation per swing).
  double _areaOnAt = 0;
  double _areaOffAt = 0;
};

} // namespace framework
