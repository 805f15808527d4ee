#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"
#include "engine/nav/NavPath.h"

namespace app {

/// Turns "walk to that point" into a direction for this frame: along the navigation mesh's
/// corners when the map has a mesh, else straight at the point. Plans again when the goal
/// moves or the plan gets old, into one buffer kept for the whole run.
class BotPath {
public:
  /// Unit ground direction from `from` towards `goal`, or zero once there.
  Vec3 Steer(double time, Vec3 from, Vec3 goal);
  /// Corners of the current plan (empty when walking straight).
  int Corners() const { return _planned ? _path.Count() : 0; }

private:
  void Plan(double time, Vec3 from, Vec3 goal);

  NavPath _path{64};
  bool _planned = false;
  Vec3 _goal{0};
  double _plannedAt = -1;
  int _corner = 1;
};

} // namespace app
