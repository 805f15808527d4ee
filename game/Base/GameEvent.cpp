#include "game/Base/GameEvent.h"

#include "engine/core/EventBus.h"

namespace game {

void GameEvent::Trigger(std::string_view name) {
  static GameEvent shared;
  static uint64_t serial = 0;
  shared.EventName = name;
  shared.Serial = ++serial;
  // Listeners get their own copy: an event raised while this one is delivered must not change
  // what the remaining listeners of this one read.
  const GameEvent e = shared;
  EventBus<GameEvent>::Trigger(e);
}

} // namespace game
