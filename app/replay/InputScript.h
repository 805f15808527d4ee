#pragma once
#include "app/replay/ScriptStep.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// A run told as data: the seed of the random numbers, the date the game's calendar starts at,
/// and the timed steps in order of time.
struct InputScript {
  /// Seed of Rng::Main(); absent: the run's own seed.
  std::optional<uint64_t> seed;
  /// ISO-8601 UTC start of the game's calendar; the calendar then runs with game time, so a
  /// replay sees the same dates as the run it came from.
  std::string clock = "2024-01-01T00:00:00Z";
  std::vector<ScriptStep> steps;
};

} // namespace app
