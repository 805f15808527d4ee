#include "framework/loot/ObstacleCheck.h"

#include "engine/core/Log.h"

namespace {
void WarnOnce() {
  static bool warned = false;
  if (!warned) Log::Warning("Obstacle checks have no collision world yet; landing points are taken untested.");
  warned = true;
}
} // namespace

bool ObstacleCheck::IsFreeBox(const Vec3&, const Vec3&, LayerMask) {
  WarnOnce();
  return true;
}

bool ObstacleCheck::IsFreeFlatSweep(const Vec3&, float, LayerMask) {
  WarnOnce();
  return true;
}
