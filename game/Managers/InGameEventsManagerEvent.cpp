/*
 * Fills one shared event, then sends a copy, so a Trigger call made by a listener cannot alter the
 * event being delivered.
 */
#include "game/Managers/InGameEventsManagerEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void InGameEventsManagerEvent::Trigger(InGameEventsManagerEventType eventType, int eventId) {
  static InGameEventsManagerEvent shared;
  shared.EventType = eventType;
  shared.EventId = eventId;
  const InGameEventsManagerEvent e = shared;
  EventBus<InGameEventsManagerEvent>::Trigger(e);
}

} // namespace game
