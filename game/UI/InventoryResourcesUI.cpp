/*
 * Keeps the panel's lines level with the carried resources, pairing them by index. UpdateResources
 * does all the work and runs on inventory events and on every ShowView. The panel listens only
 * while enabled, so the refresh in ShowView picks up what changed in between. The inventory is
 * found on first need and kept in a handle.
 */
#include "game/UI/InventoryResourcesUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/UI/InventoryResourceUI.h"

namespace game {

REGISTER_COMPONENT(InventoryResourcesUI);

void InventoryResourcesUI::Configure(const Config& cfg) { cfg.GetRefs("_resources", _resources); }

void InventoryResourcesUI::OnEnable() { EventBus<ResourcesInventoryEvent>::Add(this); }

void InventoryResourcesUI::OnDisable() { EventBus<ResourcesInventoryEvent>::Remove(this); }

void InventoryResourcesUI::OnEvent(const ResourcesInventoryEvent& e) {
  if (e.InventoryEventType == ResourcesInventoryEventType::InventoryLoaded ||
      e.InventoryEventType == ResourcesInventoryEventType::ResourcesChanged)
    UpdateResources();
}

void InventoryResourcesUI::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  UpdateResources();
}

Inventory* InventoryResourcesUI::FindInventory() {
  if (!_inventory) _inventory = World::Current()->GetScene().FindFirst<Inventory>(false);
  // The search repeats on each call while no inventory is found, but the error is logged once, not
  // with every refresh.
  if (!_inventory && !_reportedMissingInventory) {
    _reportedMissingInventory = true;
    LogError(StaticTypeName, "no Inventory in the scene (_inventory); the panel stays empty.");
  }
  return _inventory.Get();
}

void InventoryResourcesUI::UpdateResources() {
  Inventory* inventory = FindInventory();
  if (!inventory) return;
  const auto carried = inventory->GetCurrentResources();
  for (size_t i = 0; i < _resources.size(); ++i) {
    InventoryResourceUI* line = _resources[i].Get();
    if (!line) continue;
    if (i < carried.size()) {
      const ResourceItem& item = *carried[i];
      if (line->Shown())
        line->UpdateResource(item.Quantity);
      else
        line->ShowResource(item.ItemType, item.Icon, item.Quantity);
    } else if (line->Shown()) {
      line->HideResource();
    }
  }
}

} // namespace game
