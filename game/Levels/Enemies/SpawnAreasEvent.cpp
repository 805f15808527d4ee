/*
 * Sends a local copy of the shared event, so a nested Trigger cannot alter the one being
 * delivered.
 */
#include "game/Levels/Enemies/SpawnAreasEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void SpawnAreasEvent::Trigger(SpawnAreasEventType eventType) {
  static SpawnAreasEvent shared;
  shared.EventType = eventType;
  const SpawnAreasEvent e = shared;
  EventBus<SpawnAreasEvent>::Trigger(e);
}

} // namespace game
