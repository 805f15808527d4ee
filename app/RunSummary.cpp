/*
 * Collects frame costs into totals and a fixed histogram, then turns them into a sentence or JSON
 * with the hooks' additions. The histogram lets the percentile be estimated without keeping each
 * frame's cost.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

void RunSummary::RecordFrame(double costMs) {
  totalCostMs += costMs;
  worstCostMs = std::max(worstCostMs, costMs);
  ++frames;
  // Rounding up puts a cost in the first bin whose upper edge holds it: 0.0015 ms gives 20.5, so
  // bin 21. Costs up to FirstBinMs skip the logarithm, which has no finite value at 0.
  const double bin = costMs > FirstBinMs ? std::ceil(std::log(costMs / FirstBinMs) / std::log(BinRatio)) : 0;
  ++_costBins[static_cast<size_t>(std::min(bin, static_cast<double>(_costBins.size() - 1)))];
}

double RunSummary::P99CostMs() const {
  if (frames == 0) return 0;
  // The first bin whose frames, with all cheaper ones, make up 99 % of the run; bin i holds the
  // costs up to FirstBinMs * BinRatio^i.
  const auto wanted = static_cast<uint64_t>(std::ceil(static_cast<double>(frames) * 0.99));
  // With 250 frames, 248 are wanted, so the loop stops at the bin holding the 248th cheapest
  // frame.
  uint64_t seen = 0;
  for (size_t i = 0; i < _costBins.size(); ++i) {
    seen += _costBins[i];
    // A bin's upper edge can lie above every cost in it, hence the cap at the worst.
    if (seen >= wanted) return std::min(worstCostMs, FirstBinMs * std::pow(BinRatio, static_cast<double>(i)));
  }
  return worstCostMs;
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

nlohmann::json RunSummary::Json(const std::vector<std::function<void(nlohmann::json&)>>& fields) const {
  nlohmann::json j = {{"gameSeconds", gameSeconds},
                      {"frames", frames},
                      {"frameCostMs", {{"average", AverageCostMs()}, {"worst", worstCostMs}, {"p99", P99CostMs()}}}};
  for (const auto& f : fields)
    if (f) f(j);
  return j;
}

} // namespace app
