#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <string_view>

namespace game {

/// A named game event ("Load", "Save", "Refill", ...). Every listener gets every name and compares
/// it exactly. The name is only valid during delivery: listeners compare it, they do not keep it.
struct GameEvent {
  std::string_view EventName;
  /// Counts raised game events; one delivery, seen by many listeners, has one serial.
  uint64_t Serial = 0;

  /// Sends `name` to every listener before returning.
  static void Trigger(std::string_view name);
};

} // namespace game
