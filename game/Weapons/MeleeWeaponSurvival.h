#pragma once
#include "engine/core/Handle.h"
#include "framework/weapons/MeleeWeapon.h"
#include "game/Base/Namespace.h"

namespace game {

class WeaponInventory;

/// The player's melee weapon: each swing rolls its damage and crit once from the weapon slots at
/// the weapon's level, and every target of that swing takes the same hit.
class MeleeWeaponSurvival : public MeleeWeapon {
  SCRAPDAYS_COMPONENT(MeleeWeaponSurvival)
public:
  void OnStart() override;
  void WeaponUse() override;

private:
  void SetDamage();

  Ref<WeaponInventory> _weaponInventory;
};

} // namespace game
