#pragma once
#include "framework/ai/BrainDecision.h"

namespace framework {

/// True once the brain has been in its current state for a time drawn, at each entry, from
/// [AfterTimeMin, AfterTimeMax] game seconds.
class TimeInState : public BrainDecision {
  SCRAPDAYS_COMPONENT(TimeInState)
public:
  /// Shortest time in the state, game seconds.
  float AfterTimeMin = 2;
  /// Longest time in the state, game seconds; equal to the minimum for a fixed time.
  float AfterTimeMax = 2;

  void Configure(const Config& cfg) override;
  void OnEnterState() override;
  bool Decide() override;

private:
  float _duration = 2;
};

} // namespace framework
