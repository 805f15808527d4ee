#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/UI/UIViewWrapper.h"

#include <string>
#include <vector>

namespace game {

class EquippedItemSlotUI;
class WeaponInventory;

/// The equipped-weapons HUD: one slot view per weapon slot of the character. It follows the
/// weapon slots only through their bus events (filled on Updated, the border on Activate, the
/// ammunition on AmmoChanged) and never reads them on a timer. A hidden view's object is switched
/// off, and the slots are filled once, while the game loads with the HUD still hidden: so the
/// panel listens for as long as it exists, not only while it is shown.
class EquippedItemsUI : public UIViewWrapper, public EventListener<WeaponInventoryEvent> {
  SCRAPDAYS_COMPONENT(EquippedItemsUI)
public:
  /// One view per weapon slot, in the order of the weapon slots.
  std::vector<Ref<EquippedItemSlotUI>> _weaponSlotsUI;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDestroy() override;
  void OnEvent(const WeaponInventoryEvent& e) override;

  /// Asks for a switch to `itemId`, as a slot's own tap does.
  void OnItemClick(const std::string& itemId);

private:
  void Refill(WeaponInventory& inventory);
  void UpdateAmmo(EquippedItemSlotUI& slot, WeaponInventory& inventory);
};

} // namespace game
