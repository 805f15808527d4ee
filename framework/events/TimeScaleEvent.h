#pragma once
#include "engine/core/EventBus.h"
#include "framework/Namespace.h"

namespace framework {

/// What a time-scale event does.
enum class TimeScaleMethod {
  For = 0,      ///< set the scale to `TimeScale` for `Duration` real seconds, or for good when `Infinite`
  Unfreeze = 1, ///< back to the normal scale (1) at once, ending any timed change
};

/// The framework's time-scale events, delivered on EventBus<TimeScaleEvent>; a TimeScaler in the
/// scene applies them to Time::SetScale.
struct TimeScaleEvent {
  TimeScaleMethod Method = TimeScaleMethod::For;
  /// The scale wanted (0 freezes game time); negative values count as 0.
  float TimeScale = 1;
  /// Real seconds the scale holds before going back to normal, unless `Infinite`.
  float Duration = 0;
  /// Approach the scale gradually instead of at once.
  bool Lerp = false;
  /// Scale units per real second when `Lerp`.
  float LerpSpeed = 1;
  /// Hold the scale until the next event.
  bool Infinite = false;

  /// Sends the event to every current listener. With no TimeScaler listening, the scale is set
  /// at once (timing and lerping need the TimeScaler and are reported as skipped).
  static void Trigger(TimeScaleMethod method, float timeScale, float duration, bool lerp, float lerpSpeed,
                      bool infinite);
  /// Pause: scale 0 with no end, no easing.
  static void Freeze() { Trigger(TimeScaleMethod::For, 0, 0, false, 0, true); }
  /// Resume: scale 1.
  static void Unfreeze() { Trigger(TimeScaleMethod::Unfreeze, 1, 0, false, 0, false); }
};

} // namespace framework
