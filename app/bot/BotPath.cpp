/*
 * Steers along a kept path corner by corner, or straight at the goal while no path is found.
 */
#include "app/bot/BotPath.h"

#include "engine/nav/NavMesh.h"

namespace app {

namespace {
constexpr float ReplanDistance = 1.0f; // the goal moved this far: plan again
constexpr double ReplanSeconds = 2.0;  // an old plan may walk into someone else's way
constexpr float CornerReach = 0.35f;
constexpr float GoalReach = 0.05f;

Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

Vec3 Towards(Vec3 from, Vec3 to) {
  const Vec3 d = Flat(to - from);
  const float len = glm::length(d);
  // Zero this close also keeps a zero length out of the division.
  return len > GoalReach ? d / len : Vec3(0);
}
} // namespace

Vec3 BotPath::Steer(double time, Vec3 from, Vec3 goal) {
  // Drift counts from the goal last planned for, so small moves add up; without a plan, every call
  // searches again.
  const bool stale = !_planned || glm::length(Flat(goal - _goal)) > ReplanDistance || time - _plannedAt > ReplanSeconds;
  if (stale) Plan(time, from, goal);
  if (!_planned) return Towards(from, goal);
  while (_corner < _path.Count() - 1 && glm::length(Flat(_path[_corner] - from)) <= CornerReach) ++_corner;
  // The last leg aims at the live goal, since the path's end may lag it by up to ReplanDistance.
  return Towards(from, _corner < _path.Count() - 1 ? _path[_corner] : goal);
}

void BotPath::Plan(double time, Vec3 from, Vec3 goal) {
  _goal = goal;
  _plannedAt = time;
  _corner = 1;
  const NavMesh* mesh = NavMesh::Current();
  _planned = mesh && mesh->IsBuilt() && mesh->FindPath(from, goal, _path) != PathStatus::None && _path.Count() >= 2;
}

} // namespace app
