#pragma once
#include "framework/ai/BrainDecision.h"

namespace framework {

/// How DistanceToTarget compares the distance with its threshold.
enum class DistanceComparison { LowerThan = 0, GreaterThan = 1 };

/// True when the distance from the brain's object to its target compares to Distance as asked.
/// False without a target.
class DistanceToTarget : public BrainDecision {
  SCRAPDAYS_COMPONENT(DistanceToTarget)
public:
  /// JSON "ComparisonMode": "LowerThan" (default) or "GreaterThan".
  DistanceComparison ComparisonMode = DistanceComparison::LowerThan;
  /// Threshold in units.
  float Distance = 1;
  /// Measure on the ground plane only (heights ignored).
  bool Horizontal = true;

  void Configure(const Config& cfg) override;
  bool Decide() override;
};

} // namespace framework
