#pragma once
#include "engine/core/Handle.h"
#include "framework/ai/BrainAction.h"

namespace framework {

class MoveAbility;
class PathFollower;

/// Chases the brain's target along the navigation mesh: the character's PathFollower plans the
/// way (and plans again as the target moves) and the character's MoveAbility walks the follower's
/// direction at the ability's own speed. Within MinimumDistance of the target the character
/// stands (the follower lets go of the target until it is farther again).
class MoveTowardsTarget : public BrainAction {
  SCRAPDAYS_COMPONENT(MoveTowardsTarget)
public:
  /// Planar distance to the target at which the character stops walking, in units.
  float MinimumDistance = 0.5f;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void PerformAction() override;
  void OnExitState() override;

private:
  void Stop();

  Ref<PathFollower> _follower;
  Ref<MoveAbility> _move;
};

} // namespace framework
