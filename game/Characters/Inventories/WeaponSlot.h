#pragma once
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Characters/Inventories/WeaponType.h"

#include <memory>

namespace game {

/// One of the character's weapon slots: its type and the inventory's copy of the weapon in it.
struct WeaponSlot {
  game::WeaponType WeaponType = game::WeaponType::Melee;
  /// Shared with the inventory's equipped list; null while the slot is empty.
  std::shared_ptr<WeaponItem> Weapon;
};

} // namespace game
