/*
 * Spends a per-frame allowance of path plans, counted in _used. A caller asks TryPlanNow for an
 * immediate plan and, when refused, can join the line with Enqueue; LateStep serves that line from
 * _head. Roll zeroes _used at the first call in a new frame.
 */
#include "framework/nav/PathPlanQueue.h"

#include "engine/core/Time.h"
#include "framework/nav/PathFollower.h"

#include <algorithm>

namespace framework {

PathPlanQueue::PathPlanQueue() { _line.reserve(64); }

PathPlanQueue* PathPlanQueue::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (auto* q = w->System<PathPlanQueue>()) return q;
  return &w->AddSystem<PathPlanQueue>();
}

void PathPlanQueue::Roll() {
  if (_frame == Time::FrameCount()) return;
  _frame = Time::FrameCount();
  _used = 0;
}

int PathPlanQueue::PlannedThisFrame() {
  Roll();
  return _used;
}

void PathPlanQueue::SetBudget(int plansPerFrame) { _budget = std::max(1, plansPerFrame); }

bool PathPlanQueue::TryPlanNow() {
  Roll();
  if (Waiting() > 0 || _used >= _budget) return false;
  ++_used;
  return true;
}

void PathPlanQueue::Enqueue(PathFollower& follower) { _line.emplace_back(&follower); }

void PathPlanQueue::LateStep(float, float) {
  Roll();
  while (_head < _line.size() && _used < _budget) {
    PathFollower* f = _line[_head++].Get();
    // Followers that were destroyed, switched off or served otherwise meanwhile cost nothing.
    if (f && f->RunQueuedPlan()) ++_used;
  }
  // Served entries stay in front of _head until the line is empty or they outnumber the rest. With
  // _head at 70 of 100, the first 70 are erased and 30 move up.
  if (_head == _line.size()) {
    _line.clear();
    _head = 0;
  } else if (_head > 64 && _head * 2 > _line.size()) {
    _line.erase(_line.begin(), _line.begin() + static_cast<std::ptrdiff_t>(_head));
    _head = 0;
  }
}

} // namespace framework
