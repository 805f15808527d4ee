/*
 * Adds burst pacing, rolled damage and target-seeking aim to the base projectile weapon. Shoot
 * requests pass through a burst gate before they reach the base class, and spawned projectiles get
 * their damage and direction while still inactive. Turning the weapon off stamps the time, which
 * the next turn-on reads to decide whether a half-finished burst carries on.
 */
#include "game/Weapons/ProjectileWeaponSurvival.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Projectile.h"
#include "framework/weapons/TouchDamage.h"
#include "game/Characters/Inventories/WeaponInventory.h"

namespace game {

REGISTER_COMPONENT(ProjectileWeaponSurvival);

void ProjectileWeaponSurvival::Configure(const Config& cfg) {
  ProjectileWeapon::Configure(cfg);
  cfg.Get("EnableBurstShot", EnableBurstShot);
  cfg.AtLeast("ProjectilesCountInBurst", ProjectilesCountInBurst, 1);
  cfg.AtLeast("DelayBetweenBursts", DelayBetweenBursts, 0.0f);
}

void ProjectileWeaponSurvival::OnStart() {
  ProjectileWeapon::OnStart();
  _autoAim = Get<AutoAim>();
  _weaponInventory = GetInParents<WeaponInventory>();
  if (!_weaponInventory)
    LogWarning(StaticTypeName, "no WeaponInventory above the weapon; shots keep the template's damage.");
}

void ProjectileWeaponSurvival::TurnOn() {
  ProjectileWeapon::TurnOn();
  // Only the shot count is reset here; a pause already running in _burstWaitTime still has to
  // pass.
  if (Time::GameTime() - _lastWeaponStopTime > BurstResetSeconds) _currentBurstIndex = 0;
}

void ProjectileWeaponSurvival::TurnOff() {
  ProjectileWeapon::TurnOff();
  _lastWeaponStopTime = Time::GameTime();
}

void ProjectileWeaponSurvival::ShootRequest() {
  if (!EnableBurstShot) {
    ProjectileWeapon::ShootRequest();
    return;
  }
  const double now = Time::GameTime();
  if (now <= _burstWaitTime) return;
  ProjectileWeapon::ShootRequest();
  // With 5 shots and a 0.5 s delay, a fifth request at 2.0 s resets the count and blocks requests
  // up to and including 2.5 s.
  if (++_currentBurstIndex >= ProjectilesCountInBurst) {
    _currentBurstIndex = 0;
    _burstWaitTime = now + DelayBetweenBursts;
  }
}

SceneObject* ProjectileWeaponSurvival::SpawnProjectile(const Vec3& position, int index, int count, bool activate) {
  // Spawned inactive whatever the caller asked for, so that damage and direction are in place
  // before activation.
  SceneObject* o = ProjectileWeapon::SpawnProjectile(position, index, count, false);
  if (!o) return nullptr;
  if (TouchDamage* damage = o->Get<TouchDamage>(); damage && _weaponInventory) {
    bool crit = false;
    const int amount = _weaponInventory->GetDamageForWeaponId(WeaponID, crit);
    damage->SetDamage(static_cast<float>(amount), crit);
  }
  const Quat spread = SpreadRotation(index, count);
  AutoAim* aim = _autoAim.Get();
  SceneObject* target = aim ? aim->Target() : nullptr;
  if (Projectile* p = o->Get<Projectile>(); p && target) {
    const Vec3 from = o->GetTransform().Position();
    const Vec3 to = target->GetTransform().Position();
    // Height is dropped, so a target 3 along x and 4 along z gives (0.6, 0, 0.8) at any height
    // difference.
    const Vec3 flat = math::SafeNormalize(Vec3(to.x - from.x, 0, to.z - from.z));
    // A target straight above or below the muzzle gives no ground direction; the base one stays.
    if (glm::dot(flat, flat) > 0) p->SetDirection(spread * flat, GetTransform().Rotation());
  }
  if (activate) o->SetActive(true);
  return o;
}

} // namespace game
