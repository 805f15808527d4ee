#pragma once
#include "app/Namespace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace app {

/// What a headless run reports at its end: game seconds, frames, the average and worst cost of
/// a frame, and every line that the game adds through its hooks.
struct RunSummary {
  double gameSeconds = 0;
  uint64_t frames = 0;
  double totalCostMs = 0;
  double worstCostMs = 0;

  /// Counts one stepped frame that took `costMs` of wall time.
  void RecordFrame(double costMs);
  double AverageCostMs() const { return frames ? totalCostMs / static_cast<double>(frames) : 0.0; }
  /// One paragraph; each hook adds a sentence (empty results are left out).
  std::string Text(const std::vector<std::function<std::string()>>& extraLines) const;
};

} // namespace app
