#include "framework/weapons/MeleeWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/weapons/TouchDamage.h"

namespace framework {

REGISTER_COMPONENT(MeleeWeapon);

void MeleeWeapon::Configure(const Config& cfg) {
  Weapon::Configure(cfg);
  _areaConfigured = cfg.Has("DamageArea");
  cfg.GetRef("DamageArea", DamageArea);
  cfg.Get("InitialDelay", InitialDelay);
  cfg.Get("ActiveDuration", ActiveDuration);
}

void MeleeWeapon::OnCreate() {
  Weapon::OnCreate();
  if (!DamageArea) {
    // A path that found nothing has been reported by the configuration already.
    if (!_areaConfigured) LogError(StaticTypeName, "field 'DamageArea' is not set; the weapon does no damage.");
    return;
  }
  SetAreaActive(false);
}

void MeleeWeapon::OnDisable() {
  Weapon::OnDisable();
  _swinging = false;
  SetAreaActive(false);
}

void MeleeWeapon::Update() {
  Weapon::Update();
  StepSwing();
}

void MeleeWeapon::SetOwner(Character* owner, WeaponHandler* handler) {
  Weapon::SetOwner(owner, handler);
  if (TouchDamage* d = DamageArea.Get()) d->SetOwner(owner ? &owner->Object() : nullptr);
}

void MeleeWeapon::SetAreaActive(bool active) {
  TouchDamage* d = DamageArea.Get();
  if (!d) return;
  // The area may sit on this weapon's own object; then only the damage component is switched.
  if (&d->Object() == &Object())
    d->SetEnabled(active);
  else
    d->Object().SetActive(active);
}

bool MeleeWeapon::AreaActive() const {
  TouchDamage* d = DamageArea.Get();
  return d && d->IsActiveAndEnabled();
}

void MeleeWeapon::WeaponUse() {
  if (!DamageArea) return;
  // A new swing ends the one before it, so that every swing hits each target afresh.
  SetAreaActive(false);
  _swinging = true;
  _areaOnAt = Time::GameTime() + InitialDelay;
  _areaOffAt = _areaOnAt + ActiveDuration;
  StepSwing();
}

void MeleeWeapon::StepSwing() {
  if (!_swinging) return;
  const double now = Time::GameTime() + 1e-6;
  if (now >= _areaOffAt) {
    _swinging = false;
    SetAreaActive(false);
  } else if (now >= _areaOnAt && !AreaActive()) {
    SetAreaActive(true);
  }
}

} // namespace framework
