/*
 * Answers the weapon's state events by moving rounds between two counts: the reserve kept here in
 * AvailableAmmo and the loaded rounds, which live in the weapon. A Use event takes one shot's
 * rounds away, and a ReloadStop event tops up the magazine. Events are received only between
 * OnEnable and OnDisable, and those of other weapons are dropped.
 */
#include "framework/weapons/AmmoStore.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/Weapon.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(AmmoStore);

void AmmoStore::Configure(const Config& cfg) {
  cfg.Get("AmmoID", AmmoID);
  cfg.Get("AvailableAmmo", AvailableAmmo);
  cfg.Get("LoadOnStart", LoadOnStart);
}

void AmmoStore::OnCreate() {
  _weapon = Get<Weapon>();
  if (!_weapon) LogError(StaticTypeName, "there is no weapon on this object; the store does nothing.");
}

void AmmoStore::OnEnable() { EventBus<WeaponStateEvent>::Add(this); }
void AmmoStore::OnDisable() { EventBus<WeaponStateEvent>::Remove(this); }

void AmmoStore::OnStart() {
  if (LoadOnStart) LoadWeaponOnStart();
}

void AmmoStore::OnEvent(const WeaponStateEvent& e) {
  if (!e.weapon || e.weapon != _weapon.Get()) return;
  if (e.state == WeaponState::Use)
    ConsumeAmmo();
  else if (e.state == WeaponState::ReloadStop)
    FillWeaponWithAmmo();
}

bool AmmoStore::EnoughAmmoToFire() {
  Weapon* w = _weapon.Get();
  if (!w) return false;
  RefreshAvailableAmmo();
  if (w->MagazineBased) return w->CurrentAmmoLoaded >= w->AmmoConsumedPerShot;
  return AvailableAmmo >= w->AmmoConsumedPerShot;
}

void AmmoStore::ConsumeAmmo() {
  Weapon* w = _weapon.Get();
  if (!w) return;
  if (w->MagazineBased)
    w->CurrentAmmoLoaded = std::max(0, w->CurrentAmmoLoaded - w->AmmoConsumedPerShot);
  else
    AvailableAmmo = std::max(0, AvailableAmmo - w->AmmoConsumedPerShot);
  // Magazine and reserve count together, so an empty magazine does not destroy the weapon while
  // the reserve still covers a shot.
  int left = w->MagazineBased ? w->CurrentAmmoLoaded + AvailableAmmo : AvailableAmmo;
  if (left < w->AmmoConsumedPerShot && w->AutoDestroyWhenEmpty) w->StartDestruction();
}

void AmmoStore::FillWeaponWithAmmo() {
  Weapon* w = _weapon.Get();
  if (!w || !w->MagazineBased) return;
  RefreshAvailableAmmo();
  // The free room, capped by the reserve: size 30 with 12 loaded and 10 available gives clamp(18,
  // 0, 10) = 10. The inner max keeps the upper bound from falling below the lower one, which
  // std::clamp does not permit.
  int take = std::clamp(w->MagazineSize - w->CurrentAmmoLoaded, 0, std::max(0, AvailableAmmo));
  AvailableAmmo -= take;
  w->CurrentAmmoLoaded += take;
}

bool AmmoStore::CanFillMagazine() {
  RefreshAvailableAmmo();
  return AvailableAmmo > 0;
}

void AmmoStore::LoadWeaponOnStart() { FillWeaponWithAmmo(); }

} // namespace framework
