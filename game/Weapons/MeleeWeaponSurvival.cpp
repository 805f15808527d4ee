/*
 * Rolls damage for a melee swing from the WeaponInventory found above the weapon at start, and
 * writes it to the damage area before the base class carries out the swing.
 */
#include "game/Weapons/MeleeWeaponSurvival.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/TouchDamage.h"
#include "game/Characters/Inventories/WeaponInventory.h"

namespace game {

REGISTER_COMPONENT(MeleeWeaponSurvival);

void MeleeWeaponSurvival::OnStart() {
  MeleeWeapon::OnStart();
  _weaponInventory = GetInParents<WeaponInventory>();
  if (!_weaponInventory)
    LogWarning(StaticTypeName, "no WeaponInventory above the weapon; swings keep the template's damage.");
}

void MeleeWeaponSurvival::WeaponUse() {
  SetDamage();
  MeleeWeapon::WeaponUse();
}

void MeleeWeaponSurvival::SetDamage() {
  TouchDamage* area = DamageArea.Get();
  WeaponInventory* slots = _weaponInventory.Get();
  // Without a damage area or an inventory the swing still goes ahead, with whatever damage the
  // area already holds.
  if (!area || !slots) return;
  bool crit = false;
  const int amount = slots->GetDamageForWeaponId(WeaponID, crit);
  area->SetDamage(static_cast<float>(amount), crit);
}

} // namespace game
