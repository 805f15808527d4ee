#pragma once
#include "game/Base/Namespace.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace game {

/// A moment in UTC, to the millisecond.
using UtcTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::milliseconds>;

/// The wall clock as the game reads it, and its ISO-8601 text form ("2024-05-01T12:30:00.250Z").
class UtcDateTime {
public:
  static UtcTime Now();
  /// Replaces the clock (tests and replays); an empty function restores the system clock.
  static void SetClock(std::function<UtcTime()> clock);

  static std::string ToIso(UtcTime t);
  /// Accepts "YYYY-MM-DDTHH:MM:SS", optional fraction, then "Z"; false for anything else.
  static bool FromIso(std::string_view text, UtcTime& out);
};

} // namespace game
