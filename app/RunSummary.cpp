/*
 * Accumulates frame costs and formats them, followed by the extra sentences, as the end-of-run
 * paragraph.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <fmt/format.h>

namespace app {

// Frames of 2, 6 and 4 ms give a total of 12, a worst of 6 and an average of 4.
void RunSummary::RecordFrame(double costMs) {
  totalCostMs += costMs;
  worstCostMs = std::max(worstCostMs, costMs);
  ++frames;
}

std::string RunSummary::Text(const std::vector<std::function<std::string()>>& extraLines) const {
  std::string text =
      fmt::format("Run finished after {:.2f} game seconds in {} frames; average frame cost {:.4f} ms, worst {:.4f} ms.",
                  gameSeconds, frames, AverageCostMs(), worstCostMs);
  for (const auto& line : extraLines) {
    if (!line) continue;
    std::string s = line();
    if (!s.empty()) text += " " + s;
  }
  return text;
}

} // namespace app
