/*
 * Holds at most one weapon and turns the fire button into trigger calls on it. ProcessAbility runs
 * HandleInput, which repeats ShootStart while the button is held and calls ShootStop once after
 * release. Disabling, pausing or leaving the Normal condition stops the weapon at once.
 */
#include "framework/weapons/WeaponHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/weapons/Weapon.h"

namespace framework {

REGISTER_COMPONENT(WeaponHandler);

void WeaponHandler::Configure(const Config& cfg) {
  Ability::Configure(cfg);
  cfg.Get("HandleWeaponID", HandleWeaponID);
  cfg.GetRef("WeaponAttachment", WeaponAttachment);
  cfg.Get("InitialWeapon", InitialWeapon);
  cfg.Get("InitialWeaponID", InitialWeaponID);
}

void WeaponHandler::Initialization() {
  Ability::Initialization();
  // A weapon given before initialization is kept rather than replaced by the initial one.
  if (!InitialWeapon.empty() && !_currentWeapon) ChangeWeapon(InitialWeapon, InitialWeaponID);
}

void WeaponHandler::ProcessAbility() { HandleInput(); }

void WeaponHandler::HandleInput() {
  Character* c = Owner();
  // Leaving early also skips the update of _shootInputBefore, so a button released while the
  // character is frozen still produces a ShootStop once it is back to Normal.
  if (!AbilityPermitted || !c || c->Condition() != CharacterCondition::Normal) return;
  if (_shootInput)
    ShootStart();
  else if (_shootInputBefore)
    ShootStop();
  _shootInputBefore = _shootInput;
}

void WeaponHandler::OnDisable() { ForceStop(); }

void WeaponHandler::OnConditionChanged(CharacterCondition, CharacterCondition current) {
  // Dead or frozen characters do not keep firing.
  if (current != CharacterCondition::Normal) ForceStop();
}

void WeaponHandler::OnCharacterPaused(bool paused) {
  if (paused) ForceStop();
}

SceneObject* WeaponHandler::AttachmentObject() const {
  if (SceneObject* a = WeaponAttachment.Get()) return a;
  if (Character* c = Owner()) return &c->ModelObject();
  return &Object();
}

void WeaponHandler::ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId, bool) {
  if (Weapon* old = _currentWeapon.Get()) {
    // Stopping first lets listeners see the old weapon reach Idle before its object is destroyed.
    old->ForceStop();
    Destroy(&old->Object());
    _currentWeapon = nullptr;
  }
  if (weaponTemplate.empty()) return;
  SceneObject* obj = Templates::Instantiate(weaponTemplate, AttachmentObject(), Vec3(0), math::Identity);
  Weapon* w = obj ? obj->GetInChildren<Weapon>(true) : nullptr;
  // The old weapon is already gone, so a failed template leaves the handler empty; the weaponless
  // instance is destroyed so that it does not stay attached.
  if (!w) {
    LogError(StaticTypeName, "weapon template '{0}' has no weapon.", weaponTemplate);
    if (obj) Destroy(obj);
    return;
  }
  w->WeaponID = weaponId;
  w->SetOwner(Owner(), this);
  _currentWeapon = w;
}

void WeaponHandler::ShootStart() {
  if (Weapon* w = _currentWeapon.Get(); w && AbilityPermitted) w->WeaponInputStart();
}

void WeaponHandler::ShootStop() {
  if (Weapon* w = _currentWeapon.Get()) w->WeaponInputStop();
}

void WeaponHandler::ForceStop() {
  if (Weapon* w = _currentWeapon.Get()) w->ForceStop();
}

} // namespace framework
