/*
 * Compares the bot's ground position at the two ends of a time window; too little progress starts
 * a sideways push of fixed length. Walk is the per-frame entry and opens windows through Restart,
 * while Rest and NewTarget drop the open one, the latter also ending a running detour.
 */
#include "app/bot/BotStuckWatch.h"

namespace app {

namespace {
Vec3 Flat(Vec3 v) { return Vec3(v.x, 0, v.z); }

Vec3 Sideways(Vec3 towardsGoal, int detour) {
  Vec3 d = Flat(towardsGoal);
  // Standing on the goal leaves no direction, and normalizing a zero vector would give NaN, so +Z
  // stands in.
  if (glm::dot(d, d) < 1e-6f) d = Vec3(0, 0, 1);
  d = glm::normalize(d);
  // Alternate sides, so that a wall that blocks one way gets tried the other way next.
  const float side = (detour % 2 == 0) ? 1.0f : -1.0f;
  // A quarter turn on the ground: for a goal along +Z, even detours push towards +X and odd ones
  // towards -X.
  return Vec3(d.z * side, 0, -d.x * side);
}
} // namespace

BotStuckWatch::BotStuckWatch(float stuckDistance, float window, float detourSeconds)
    : _stuckDistance(stuckDistance), _window(window), _detourSeconds(detourSeconds) {}

Vec3 BotStuckWatch::Walk(double time, Vec3 position, Vec3 goal) {
  if (Detouring(time)) return _detour;
  if (!_watching) Restart(time, position);
  if (time - _windowStart < _window) return Vec3(0);
  const Vec3 moved = Flat(position - _windowFrom);
  if (glm::dot(moved, moved) >= _stuckDistance * _stuckDistance) {
    Restart(time, position);
    return Vec3(0);
  }
  _detour = Sideways(goal - position, _detours);
  ++_detours;
  _detourUntil = time + _detourSeconds;
  // Watch afresh from wherever the detour ends.
  _watching = false;
  return _detour;
}

void BotStuckWatch::Rest() { _watching = false; }

void BotStuckWatch::NewTarget() {
  _detours = 0;
  _detourUntil = -1;
  _watching = false;
}

void BotStuckWatch::Restart(double time, Vec3 position) {
  _watching = true;
  _windowStart = time;
  _windowFrom = position;
}

} // namespace app
