#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

enum class InGameEventsManagerEventType : int32_t { ShowEvents = 0, InGameEventCompleted = 1 };

/// Raised when the day's events were chosen, and when one of them completes (with its id).
struct InGameEventsManagerEvent {
  InGameEventsManagerEventType EventType = InGameEventsManagerEventType::ShowEvents;
  int EventId = 0;

  static void Trigger(InGameEventsManagerEventType eventType, int eventId);
};

} // namespace game
