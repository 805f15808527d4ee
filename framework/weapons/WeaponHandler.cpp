#include "framework/weapons/WeaponHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/weapons/Weapon.h"

REGISTER_COMPONENT(WeaponHandler);
REGISTER_COMPONENT(Weapon);

void Weapon::Configure(const Config& cfg) { cfg.Get("WeaponID", WeaponID); }

void Weapon::SetOwner(Character* owner, WeaponHandler* handler) {
  _owner = owner;
  _handler = handler;
}

void WeaponHandler::Configure(const Config& cfg) {
  Ability::Configure(cfg);
  cfg.Get("HandleWeaponID", HandleWeaponID);
  cfg.GetRef("WeaponAttachment", WeaponAttachment);
}

void WeaponHandler::ChangeWeapon(const std::string& weaponTemplate, const std::string& weaponId, bool) {
  if (Weapon* old = _currentWeapon.Get()) {
    old->WeaponInputStop();
    Destroy(&old->Object());
    _currentWeapon = nullptr;
  }
  if (weaponTemplate.empty()) return;
  SceneObject* parent = WeaponAttachment ? WeaponAttachment.Get() : &Object();
  SceneObject* obj = Templates::Instantiate(weaponTemplate, parent, Vec3(0), math::Identity);
  Weapon* w = obj ? obj->GetInChildren<Weapon>(true) : nullptr;
  if (!w) {
    Log::Error("'{0}': weapon template '{1}' has no weapon.", Object().Path(), weaponTemplate);
    if (obj) Destroy(obj);
    return;
  }
  w->WeaponID = weaponId;
  w->SetOwner(_character, this);
  _currentWeapon = w;
}

void WeaponHandler::ShootStart() {
  if (Weapon* w = _currentWeapon.Get(); w && AbilityPermitted) w->WeaponInputStart();
}

void WeaponHandler::ShootStop() {
  if (Weapon* w = _currentWeapon.Get()) w->WeaponInputStop();
}
