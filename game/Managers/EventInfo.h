#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/EventIndicator.h"
#include "game/Levels/InGameEvents/ILevelEvent.h"

namespace game {

/// One current event and the indicator hung on the character for it.
class EventInfo {
public:
  /// The event; cleared when the events manager ends it.
  ILevelEvent* Event = nullptr;
  /// The indicator of this event (pooled; it goes back to the pool when switched off).
  Ref<EventIndicator> Indicator;
};

} // namespace game
