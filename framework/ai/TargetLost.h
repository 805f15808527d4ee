#pragma once
#include "framework/ai/BrainDecision.h"

namespace framework {

/// True when the brain has no target, or its target was switched off, or the target's character
/// (or its Health) is dead. A lost target is forgotten.
class TargetLost : public BrainDecision {
  SCRAPDAYS_COMPONENT(TargetLost)
public:
  bool Decide() override;

  /// Switched off, or a dead character (or Health): nothing a brain should go after.
  static bool IsGone(const SceneObject& target);
};

} // namespace framework
