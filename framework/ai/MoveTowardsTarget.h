#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "framework/ai/BrainAction.h"

class MoveAbility;
class PathFollower;

/// Chases the brain's target along the navigation mesh: the character's PathFollower plans the
/// way (and plans again as the target moves) and the character walks it through its MoveAbility,
/// at that ability's speed. While a new plan waits its turn the character keeps its last heading,
/// so that a crowd sharing the planning budget does not stop and start.
class MoveTowardsTarget : public BrainAction {
  SCRAPDAYS_COMPONENT(MoveTowardsTarget)
public:
  /// Planar distance to the target at which the character stops walking, in units.
  float MinimumDistance = 0.5f;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void OnEnterState() override;
  void PerformAction() override;
  void OnExitState() override;

private:
  void Stop();

  Ref<PathFollower> _follower;
  Ref<MoveAbility> _move;
  Vec3 _heading{0};
};
