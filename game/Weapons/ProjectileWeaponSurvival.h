#pragma once
#include "engine/core/Handle.h"
#include "framework/weapons/ProjectileWeapon.h"
#include "game/Base/Namespace.h"

#include <cstdint>

namespace framework {
class AutoAim;
} // namespace framework

namespace game {

class WeaponInventory;

/// The player's light firearm. It can fire in bursts (a count of shots at the normal rate, then a
/// pause), rolls every projectile's damage and crit from the weapon slots at the weapon's level,
/// and sends each projectile straight at the auto-aim's target on the ground plane, spread kept.
class ProjectileWeaponSurvival : public ProjectileWeapon {
  SCRAPDAYS_COMPONENT(ProjectileWeaponSurvival)
public:
  /// Fire in bursts.
  bool EnableBurstShot = false;
  /// Shots per burst (at least 1).
  int32_t ProjectilesCountInBurst = 5;
  /// Game seconds of pause after a complete burst.
  float DelayBetweenBursts = 0.5f;

  void Configure(const Config& cfg) override;
  void OnStart() override;

  void TurnOn() override;
  void TurnOff() override;
  void ShootRequest() override;
  SceneObject* SpawnProjectile(const Vec3& position, int index, int count, bool activate = true) override;

private:
  /// A break longer than this (weapon off) starts a fresh burst.
  static constexpr double BurstResetSeconds = 0.5;

  Ref<WeaponInventory> _weaponInventory;
  int32_t _currentBurstIndex = 0;
  double _burstWaitTime = 0;
  double _lastWeaponStopTime = 0;
  Ref<AutoAim> _autoAim;
};

} // namespace game
