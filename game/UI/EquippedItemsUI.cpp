/*
 * Mirrors the weapon inventory into the slot views, driven by events. Updated rebuilds the slots,
 * Activate moves the border and AmmoChanged rewrites the bars and numbers. Refill pairs views and
 * weapon slots by index, while ammunition is looked up by the weapon type a view was enabled with,
 * so a view has to be filled before its ammunition can be written. No inventory pointer is kept
 * between events; each event brings the one to read from.
 */
#include "game/UI/EquippedItemsUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/UI/EquippedItemSlotUI.h"

namespace game {

REGISTER_COMPONENT(EquippedItemsUI);

void EquippedItemsUI::Configure(const Config& cfg) {
  if (!cfg.Has("_weaponSlotsUI")) cfg.Error("_weaponSlotsUI", "is not set");
  cfg.GetRefs("_weaponSlotsUI", _weaponSlotsUI);
}

void EquippedItemsUI::OnCreate() {
  UIViewWrapper::OnCreate();
  EventBus<WeaponInventoryEvent>::Add(this);
}
void EquippedItemsUI::OnDestroy() { EventBus<WeaponInventoryEvent>::Remove(this); }

void EquippedItemsUI::OnEvent(const WeaponInventoryEvent& e) {
  WeaponInventory* inventory = e.WeaponInventory;
  if (!inventory) return;
  switch (e.InventoryEventType) {
  case WeaponInventoryEventType::Updated:
    Refill(*inventory);
    break;
  case WeaponInventoryEventType::Activate:
    // One pass sets every view, so the border leaves the old weapon without anyone remembering
    // which it was.
    for (auto& ref : _weaponSlotsUI)
      if (EquippedItemSlotUI* slot = ref.Get()) slot->Activate(slot->ItemId() == inventory->CurrentActiveWeapon());
    break;
  case WeaponInventoryEventType::AmmoChanged:
    for (auto& ref : _weaponSlotsUI)
      if (EquippedItemSlotUI* slot = ref.Get()) UpdateAmmo(*slot, *inventory);
    break;
  default:
    break;
  }
}

void EquippedItemsUI::Refill(WeaponInventory& inventory) {
  const std::vector<WeaponSlot*> slots = inventory.GetWeaponSlots();
  for (size_t i = 0; i < _weaponSlotsUI.size(); ++i) {
    EquippedItemSlotUI* view = _weaponSlotsUI[i].Get();
    if (!view) continue;
    // With 4 views and 2 weapon slots, views 2 and 3 are switched off.
    if (i >= slots.size()) {
      view->DisableSlot();
      continue;
    }
    // An empty weapon slot still uses up its index, so the weapons after it keep their places.
    const WeaponItem* weapon = slots[i] ? slots[i]->Weapon.get() : nullptr;
    if (weapon)
      view->EnableSlot(weapon->Icon, weapon->WeaponId, weapon->WeaponType);
    else
      view->DisableSlot();
    // Comes after EnableSlot, because UpdateAmmo reads the enabled flag and the weapon type from
    // the view.
    UpdateAmmo(*view, inventory);
  }
}

void EquippedItemsUI::UpdateAmmo(EquippedItemSlotUI& slot, WeaponInventory& inventory) {
  if (!slot.SlotEnabled()) return;
  const auto weapon = inventory.GetEquippedWeaponByWeaponType(slot.GetWeaponType());
  if (!weapon) return;
  if (weapon->IsAmmoBased())
    slot.UpdateAmmo(true, inventory.GetAvailableAmmo(weapon->WeaponType), inventory.GetMaxAmmo(weapon->WeaponType));
  else
    slot.UpdateAmmo(false, 0, 0);
}

void EquippedItemsUI::OnItemClick(const std::string& itemId) {
  // Only sends the request. The border is not touched here; it follows a later Activate event.
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::SwitchWeapon, nullptr, itemId);
}

} // namespace game
