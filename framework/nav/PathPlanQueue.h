#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/World.h"
#include "framework/Namespace.h"

#include <cstdint>
#include <vector>

namespace framework {

class PathFollower;

/// Shares path planning out between the world's path followers: at most Budget() plans per frame
/// in all, first come first served. A follower that can't plan at once waits in line and plans
/// after the frame's updates, in a later frame if the budget is spent.
class PathPlanQueue : public WorldSystem {
public:
  PathPlanQueue();
  /// The current world's queue, added to it on first use; null without a world.
  static PathPlanQueue* Get();

  /// Runs waiting plans with what is left of this frame's budget.
  void LateStep(float gameDt, float realDt) override;
  /// True (and counted) when a plan may run now: budget left and nobody waiting in line.
  bool TryPlanNow();
  /// Puts a follower at the back of the line.
  void Enqueue(PathFollower& follower);

  int Budget() const { return _budget; }
  /// Plans per frame across the world (at least 1); 8 by default.
  void SetBudget(int plansPerFrame);
  int Waiting() const { return static_cast<int>(_line.size() - _head); }
  /// Plans made in the current frame.
  int PlannedThisFrame();

private:
  void Roll();
  std::vector<Ref<PathFollower>> _line;
  size_t _head = 0;
  uint64_t _frame = ~0ull;
  int _used = 0;
  int _budget = 8;
};

} // namespace framework
