#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"

namespace app {

/// Tells when the bot pushes the stick but does not get anywhere (a wall, a car, a crowd), and
/// steers it sideways for a moment. Detours are counted per target, so that the caller can give
/// up a target it keeps getting stuck on.
class BotStuckWatch {
public:
  BotStuckWatch(float stuckDistance, float window, float detourSeconds);

  /// A frame in which the bot wants to walk towards `goal` from `position`. Returns the ground
  /// direction to push instead while a detour runs, or zero when the way to the goal is fine.
  Vec3 Walk(double time, Vec3 position, Vec3 goal);
  /// The bot stands or taps: nothing to watch.
  void Rest();
  /// A new target: earlier detours no longer count.
  void NewTarget();
  /// Detours since the target was set.
  int Detours() const { return _detours; }
  bool Detouring(double time) const { return time < _detourUntil; }

private:
  void Restart(double time, Vec3 position);

  float _stuckDistance;
  float _window;
  float _detourSeconds;
  bool _watching = false;
  double _windowStart = 0;
  Vec3 _windowFrom{0};
  double _detourUntil = -1;
  Vec3 _detour{0};
  int _detours = 0;
};

} // namespace app
