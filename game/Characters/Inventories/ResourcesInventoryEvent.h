#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

enum class ResourcesInventoryEventType : int32_t { InventoryLoaded = 0, ResourcesChanged = 1, BottleCapsChanged = 2 };

/// Raised by the inventory: loaded, carried resources changed, bottle caps changed.
struct ResourcesInventoryEvent {
  ResourcesInventoryEventType InventoryEventType = ResourcesInventoryEventType::InventoryLoaded;

  ResourcesInventoryEvent() = default;
  explicit ResourcesInventoryEvent(ResourcesInventoryEventType eventType) : InventoryEventType(eventType) {}

  static void Trigger(ResourcesInventoryEventType eventType);
};

} // namespace game
