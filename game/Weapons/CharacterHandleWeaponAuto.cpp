#include "game/Weapons/CharacterHandleWeaponAuto.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "game/Weapons/WeaponRadiusUI.h"

namespace game {

REGISTER_COMPONENT(CharacterHandleWeaponAuto);

namespace {
// Frame times summed in floats miss an exact 0 by a hair; this keeps "0.2 s held" at 12 frames
// of 60 Hz rather than 13.
constexpr float TimerEpsilon = 1e-4f;
} // namespace

void CharacterHandleWeaponAuto::Configure(const Config& cfg) {
  WeaponHandler::Configure(cfg);
  cfg.AtLeast("_activationTime", _activationTime, 0.0f);
}

void CharacterHandleWeaponAuto::Initialization() {
  _weaponRadius = Get<WeaponRadiusUI>();
  // The base equips the initial weapon, which resizes the marker found above.
  WeaponHandler::Initialization();
}

void CharacterHandleWeaponAuto::ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId,
                                             bool combo) {
  WeaponHandler::ChangeWeapon(weaponTemplate, weaponId, combo);
  Weapon* w = CurrentWeapon();
  _weaponAutoAim = w ? w->Get<AutoAim>() : nullptr;
  WeaponRadiusUI* radius = _weaponRadius.Get();
  if (!radius) return;
  if (AutoAim* aim = _weaponAutoAim.Get())
    radius->UpdateRadius(aim->ScanRadius, true);
  else
    radius->UpdateRadius(0, false);
}

void CharacterHandleWeaponAuto::HandleInput() {
  Character* c = Owner();
  AutoAim* aim = _weaponAutoAim.Get();
  if (!AbilityPermitted || !c || c->Condition() != CharacterCondition::Normal || !aim) return;
  if (aim->HasTarget()) {
    if (!_lastHasTarget) _activateTimer = _activationTime;
    if (_activateTimer > TimerEpsilon)
      _activateTimer -= Time::Delta();
    else
      ShootStart();
  } else {
    ShootStop();
  }
  _lastHasTarget = aim->HasTarget();
}

} // namespace game
