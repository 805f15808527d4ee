#pragma once
#include "app/Namespace.h"

#include <array>
#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace app {

/// What a headless run reports at its end: game seconds, frames, the average, worst and 99th
/// percentile cost of a frame, and every line that the game adds through its hooks.
struct RunSummary {
  double gameSeconds = 0;
  uint64_t frames = 0;
  double totalCostMs = 0;
  double worstCostMs = 0;

  /// Counts one stepped frame that took `costMs` of wall time.
  void RecordFrame(double costMs);
  double AverageCostMs() const { return frames ? totalCostMs / static_cast<double>(frames) : 0.0; }
  /// The cost that 99 of 100 frames stay within, to 2 % (never above the worst); 0 without frames.
  double P99CostMs() const;
  /// One paragraph; each hook adds a sentence (empty results are left out).
  std::string Text(const std::vector<std::function<std::string()>>& extraLines) const;
  /// {"gameSeconds", "frames", "frameCostMs": {"average", "worst", "p99"}} and every hook's fields.
  nlohmann::json Json(const std::vector<std::function<void(nlohmann::json&)>>& fields) const;

private:
  // Frame costs in bins 2 % wide from 1 us up, so that a run of any length keeps a fixed size
  // and a frame costs no allocation; the last bin takes everything above about a second.
  static constexpr double FirstBinMs = 0.001;
  static constexpr double BinRatio = 1.02;
  std::array<uint32_t, 700> _costBins{};
};

} // namespace app
