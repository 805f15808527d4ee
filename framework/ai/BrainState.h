#pragma once
#include "engine/core/Handle.h"
#include "framework/ai/BrainTransition.h"

#include <string>
#include <vector>

namespace framework {

class BrainAction;

/// A named state of a brain: the actions it performs and the transitions that can leave it.
struct BrainState {
  /// The state's name, unique within its brain.
  std::string Name;
  /// Labels (or paths) of the actions, performed in this order.
  std::vector<std::string> Actions;
  /// Evaluated in order; the first whose answer names a state decides.
  std::vector<BrainTransition> Transitions;

  /// Resolved by the brain when it first runs (actions that were not found are left out).
  std::vector<Ref<BrainAction>> actions;
};

} // namespace framework
