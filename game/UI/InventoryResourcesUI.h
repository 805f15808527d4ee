#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/UI/UIViewWrapper.h"

#include <vector>

namespace game {

class Inventory;
class InventoryResourceUI;

/// The resource panel of the HUD: one line per resource kind the player carries, in the order
/// the kinds were first picked up. Lines slide in and out as kinds come and go.
class InventoryResourcesUI : public UIViewWrapper, public EventListener<ResourcesInventoryEvent> {
  SCRAPDAYS_COMPONENT(InventoryResourcesUI)
public:
  /// The panel's lines, in order (object paths).
  std::vector<Ref<InventoryResourceUI>> _resources;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const ResourcesInventoryEvent& e) override;

  /// The base show, then the lines brought up to date.
  void ShowView(bool force) override;
  /// Lines up the panel with what the inventory carries.
  void UpdateResources();

private:
  Inventory* FindInventory();

  Ref<Inventory> _inventory;
  bool _reportedMissingInventory = false;
};

} // namespace game
