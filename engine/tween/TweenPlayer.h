#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {

/// Plays one configured tween on its own object while enabled, so that props (a spinning marker,
/// a bobbing sign) and the sample scenes animate without code.
class TweenPlayer : public Component {
  SCRAPDAYS_COMPONENT(TweenPlayer)
public:
  /// What is tweened: "Move", "LocalMove", "Rotate", "LocalRotate", "RotateBy", "Scale" or "Jump".
  std::string Kind = "Move";
  /// End value: a position or scale, or Euler degrees for the rotations (default (0, 0, 0)).
  Vec3 To{0};
  /// Moves, scales and jumps go by `To` from where the object is instead of to it.
  bool Relative = false;
  /// Seconds per loop (default 1).
  float Duration = 1;
  /// Ease by name (default "OutQuad"); ignored when a curve is configured.
  Ease EaseType = ease::Default;
  /// Optional ease curve: {"keys": [[t, v, in, out], ...]}.
  Curve EaseCurve;
  /// Total plays, -1 for endless (default 1).
  int Loops = 1;
  /// "Restart", "Yoyo" or "Incremental" (default "Restart").
  LoopType Loop = LoopType::Restart;
  /// Seconds before the first loop (default 0).
  float Delay = 0;
  /// Runs on unscaled time, also while paused (default false).
  bool Unscaled = false;
  /// Height of each hop of a "Jump" (default 1).
  float JumpHeight = 1;
  /// Number of hops of a "Jump" (default 1).
  int Jumps = 1;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;

  /// Starts the configured tween again from the object's current pose.
  void Play();
  Tween Current() const { return _tween; }

private:
  Tween Create();
  Tween _tween;
};

} // namespace engine
