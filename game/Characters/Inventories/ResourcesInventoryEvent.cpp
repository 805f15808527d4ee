/*
 * Sends an inventory event of the given type to the listeners on the event bus.
 */
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType eventType) {
  static ResourcesInventoryEvent shared;
  shared.InventoryEventType = eventType;
  // Listeners get a local copy, since a nested Trigger overwrites the shared one during delivery.
  const ResourcesInventoryEvent e = shared;
  EventBus<ResourcesInventoryEvent>::Trigger(e);
}

} // namespace game
