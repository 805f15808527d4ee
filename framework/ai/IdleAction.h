#pragma once
#include "engine/core/Handle.h"
#include "framework/ai/BrainAction.h"

namespace framework {

class MoveAbility;

/// Stands still: the character's movement input is held at zero while the state lasts.
class IdleAction : public BrainAction {
  SCRAPDAYS_COMPONENT(IdleAction)
public:
  void Initialization() override;
  void OnEnterState() override { PerformAction(); }
  void PerformAction() override;

private:
  Ref<MoveAbility> _move;
};

} // namespace framework
