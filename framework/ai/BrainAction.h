#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/Namespace.h"

#include <string>

namespace framework {

class Brain;
class Character;

/// One thing a brain does while a state is active (patrol, chase, attack...). Actions are
/// components on the brain's object or below it; a state names them by Label (or by path).
/// The brain calls the hooks; an action may also run timed routines of its own, which stop when
/// its state is left (StopAllRoutines in OnExitState) or the component is disabled.
class BrainAction : public Component {
public:
  /// Name the brain's states use to refer to this action.
  std::string Label;

  void Configure(const Config& cfg) override;

  /// Once, when the brain first runs (after every component of the enemy exists).
  virtual void Initialization() {}
  /// The state holding this action became active.
  virtual void OnEnterState() {}
  /// Every time the brain performs its state's actions (each frame, or at its action frequency).
  virtual void PerformAction() = 0;
  /// The state holding this action was left (or the brain stopped: disabled, its character died).
  virtual void OnExitState() {}

  /// Set by the brain before Initialization.
  void AttachBrain(Brain* brain);
  Brain* OwnerBrain() const;
  /// The character that owns the brain, if any.
  Character* OwnerCharacter() const;

protected:
  Ref<Brain> _brain;
};

} // namespace framework
