#include "framework/ai/TimeInState.h"

#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(TimeInState);

void TimeInState::Configure(const Config& cfg) {
  BrainDecision::Configure(cfg);
  cfg.Get("AfterTimeMin", AfterTimeMin);
  cfg.Get("AfterTimeMax", AfterTimeMax);
  if (AfterTimeMax < AfterTimeMin) std::swap(AfterTimeMin, AfterTimeMax);
  _duration = AfterTimeMin;
}

// A fixed time draws nothing, so that it leaves the game's random sequence alone.
void TimeInState::OnEnterState() {
  _duration = AfterTimeMax > AfterTimeMin ? Rng::Main().Range(AfterTimeMin, AfterTimeMax) : AfterTimeMin;
}

bool TimeInState::Decide() {
  Brain* brain = _brain.Get();
  return brain && brain->TimeInThisState() >= _duration;
}

} // namespace framework
