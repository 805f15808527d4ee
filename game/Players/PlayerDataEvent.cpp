#include "game/Players/PlayerDataEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void PlayerDataEvent::Trigger(PlayerDataEventType eventType) {
  static PlayerDataEvent shared;
  shared.EventType = eventType;
  const PlayerDataEvent e = shared; // nested raises must not rewrite an event still being delivered
  EventBus<PlayerDataEvent>::Trigger(e);
}

} // namespace game
