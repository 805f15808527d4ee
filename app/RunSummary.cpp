#include "app/RunSummary.h"

#include <fmt/format.h>

std::string RunSummary::Text(const std::vector<std::function<std::string()>>& extraLines) const {
  std::string text = fmt::format("Run finished after {:.2f} game seconds in {} frames; average frame cost {:.4f} ms.",
                                 gameSeconds, frames, AverageCostMs());
  for (const auto& line : extraLines) {
    if (!line) continue;
    std::string s = line();
    if (!s.empty()) text += " " + s;
  }
  return text;
}
