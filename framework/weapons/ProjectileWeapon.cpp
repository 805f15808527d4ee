/*
 * Fires volleys from a pool that is filled in OnStart; until that has succeeded, WeaponUse does
 * nothing. Each shot is taken from the pool switched off, placed, given its direction and owner,
 * and switched on last. When the pool has none to give, that shot of the volley is skipped.
 */
#include "framework/weapons/ProjectileWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/weapons/Projectile.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(ProjectileWeapon);

void ProjectileWeapon::Configure(const Config& cfg) {
  Weapon::Configure(cfg);
  cfg.Get("ProjectileTemplate", ProjectileTemplate);
  cfg.Get("ProjectileSpawnOffset", ProjectileSpawnOffset);
  cfg.AtLeast("ProjectilesPerShot", ProjectilesPerShot, 1);
  cfg.Get("Spread", Spread);
  cfg.Get("RandomSpread", RandomSpread);
  cfg.Get("PoolSize", PoolSize);
  cfg.Get("CanGrow", CanGrow);
}

void ProjectileWeapon::OnStart() {
  if (ProjectileTemplate.empty()) {
    LogError(StaticTypeName, "field 'ProjectileTemplate' is empty; the weapon fires nothing.");
    return;
  }
  _poolReady = _pool.Init(ProjectileTemplate, PoolSize, CanGrow, Object().Name() + " Projectiles");
  // Borrows a shot only to read its life time, which OnDestroy uses as the delay for disposing of
  // the pool. It is never switched on, so it stays free.
  if (SceneObject* first = _pool.Get())
    if (Projectile* p = first->Get<Projectile>()) _shotLifeTime = p->LifeTime;
}

void ProjectileWeapon::OnDestroy() {
  // Shots already fired fly out their life even when the weapon is put away.
  _pool.Dispose(_shotLifeTime);
}

Vec3 ProjectileWeapon::SpawnPosition() const { return GetTransform().TransformPoint(ProjectileSpawnOffset); }

void ProjectileWeapon::WeaponUse() {
  if (!_poolReady) return;
  const Vec3 at = SpawnPosition();
  for (int i = 0; i < ProjectilesPerShot; ++i) SpawnProjectile(at, i, ProjectilesPerShot);
}

Quat ProjectileWeapon::SpreadRotation(int index, int count) {
  Vec3 angles(0);
  if (RandomSpread) {
    for (int a = 0; a < 3; ++a) angles[a] = Rng::Main().Range(-Spread[a] / 2, Spread[a] / 2);
  } else if (count > 1) {
    // Runs from 0 to 1 across the volley: with a Spread of 30 about y, three shots get -15, 0 and
    // 15 degrees. A single shot skips this, which also avoids dividing by zero, and flies
    // straight.
    float t = static_cast<float>(std::clamp(index, 0, count - 1)) / static_cast<float>(count - 1);
    angles = -Spread / 2.0f + Spread * t;
  }
  return math::Euler(angles);
}

SceneObject* ProjectileWeapon::SpawnProjectile(const Vec3& position, int index, int count, bool activate) {
  SceneObject* o = _pool.Get();
  if (!o) return nullptr;
  o->GetTransform().SetPosition(position);
  const Quat rotation = GetTransform().Rotation();
  if (Projectile* p = o->Get<Projectile>()) {
    p->SetDirection(SpreadRotation(index, count) * (rotation * math::Forward), rotation);
    Character* owner = Owner();
    p->SetWeapon(this, owner ? &owner->Object() : nullptr);
  }
  // The pool treats a switched-off object as free, so a caller passing false must switch it on
  // before the next spawn or it will be handed out again.
  if (activate) o->SetActive(true);
  return o;
}

} // namespace framework
