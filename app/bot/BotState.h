#pragma once
#include "app/Namespace.h"

namespace app {

/// The bot's states. Every one of them has a way out on its own (a timeout or a give-up), so the
/// bot never waits for something that cannot come.
enum class BotState {
  /// Out on the map: pick-ups first, then enemies, else the next waypoint of the route.
  Roam,
  /// Standing on a pick-up until it is taken.
  Gather,
  /// Walking back to the camp's refill area.
  Return,
  /// At the refill area without an offer: stepping out to walk in again.
  Reenter,
  /// A results or death screen is up: tapping its continue button.
  Confirm,
  /// Continue was tapped: waiting for the refill to end.
  Refilling,
  /// The character died: waiting for the death screen.
  Dead,
};

const char* BotStateName(BotState state);

} // namespace app
