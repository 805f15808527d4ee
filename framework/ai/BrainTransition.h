#pragma once
#include "engine/core/Handle.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

class BrainDecision;

/// One transition of a brain state: a decision and the states for its two answers. An empty
/// state name means "no change" for that answer.
struct BrainTransition {
  /// Label (or path) of the decision.
  std::string Decision;
  /// State entered when the decision is true; none when empty.
  std::string TrueState;
  /// State entered when the decision is false; none when empty.
  std::string FalseState;

  /// Resolved by the brain when it first runs; -1 for "no change".
  Ref<BrainDecision> decision;
  int trueIndex = -1;
  int falseIndex = -1;
};

} // namespace framework
