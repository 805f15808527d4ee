#include "game/Characters/Inventories/WeaponInventoryEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void WeaponInventoryEvent::Trigger(WeaponInventoryEventType eventType, game::WeaponInventory* weaponInventory,
                                   const std::string& switchWeaponId) {
  static WeaponInventoryEvent shared;
  shared.InventoryEventType = eventType;
  shared.WeaponInventory = weaponInventory;
  shared.SwitchWeaponId = switchWeaponId;
  // The ability re-enters the bus while handling these (Activate, then AmmoChanged inside one
  // equip), so every delivery works on its own copy.
  const WeaponInventoryEvent e = shared;
  EventBus<WeaponInventoryEvent>::Trigger(e);
}

} // namespace game
