#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <string>

namespace game {

class WeaponInventory;

enum class WeaponInventoryEventType : int32_t {
  InventoryLoaded = 0,
  Updated = 1,
  Activate = 2,
  AmmoChanged = 3,
  SwitchWeapon = 4,
  AmmoChangedInInventory = 5,
  WeaponUnlocked = 6,
  WeaponEquippedInInventory = 7
};

/// Talk between the inventory, the weapon slots, the weapons and the HUD.
struct WeaponInventoryEvent {
  WeaponInventoryEventType InventoryEventType = WeaponInventoryEventType::InventoryLoaded;
  /// The weapon slots the event concerns, or null; valid during delivery.
  game::WeaponInventory* WeaponInventory = nullptr;
  /// The weapon asked for by SwitchWeapon; empty otherwise.
  std::string SwitchWeaponId;

  WeaponInventoryEvent() = default;
  WeaponInventoryEvent(WeaponInventoryEventType eventType, game::WeaponInventory* weaponInventory,
                       std::string switchWeaponId)
      : InventoryEventType(eventType), WeaponInventory(weaponInventory), SwitchWeaponId(std::move(switchWeaponId)) {}

  static void Trigger(WeaponInventoryEventType eventType, game::WeaponInventory* weaponInventory,
                      const std::string& switchWeaponId = {});
};

} // namespace game
