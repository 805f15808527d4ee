#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

class Brain;
class Character;

/// A question a brain asks to choose its next state (is the target near, is it in sight...).
/// Decisions are components on the brain's object or below it; transitions name them by Label
/// (or by path). A decision shared by several transitions is asked once per transition.
class BrainDecision : public Component {
public:
  /// Name the brain's transitions use to refer to this decision.
  std::string Label;

  void Configure(const Config& cfg) override;

  /// Once, when the brain first runs.
  virtual void Initialization() {}
  /// A state with a transition on this decision became active.
  virtual void OnEnterState() {}
  /// The answer that picks the transition's true or false state.
  virtual bool Decide() = 0;

  /// Set by the brain before Initialization.
  void AttachBrain(Brain* brain);
  Brain* OwnerBrain() const;
  Character* OwnerCharacter() const;

protected:
  Ref<Brain> _brain;
};

} // namespace framework
