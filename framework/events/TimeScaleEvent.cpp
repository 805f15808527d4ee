/*
 * Checks and clamps a time-scale request, then delivers it on the bus, or sets the clock itself
 * when nobody listens.
 */
#include "framework/events/TimeScaleEvent.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace framework {

void TimeScaleEvent::Trigger(TimeScaleMethod method, float timeScale, float duration, bool lerp, float lerpSpeed,
                             bool infinite) {
  // NaN has to be stopped here: it compares false with 0 and would pass the clamps below.
  if (!std::isfinite(timeScale) || !std::isfinite(duration) || !std::isfinite(lerpSpeed)) {
    Log::Error("TimeScaleEvent: scale {0}, duration {1} and lerp speed {2} must be finite numbers; ignored.", timeScale,
               duration, lerpSpeed);
    return;
  }
  const TimeScaleEvent e{method, timeScale < 0 ? 0 : timeScale, duration < 0 ? 0 : duration, lerp, lerpSpeed, infinite};
  if (EventBus<TimeScaleEvent>::ListenerCount() > 0) {
    EventBus<TimeScaleEvent>::Trigger(e);
    return;
  }
  // Pausing must work in any scene, so the plain part of the request is applied directly.
  Time::SetScale(method == TimeScaleMethod::Unfreeze ? 1.0f : e.TimeScale);
  // Freeze asks for no easing and no end, so nothing is lost and no warning appears.
  if (method == TimeScaleMethod::For && (lerp || !infinite))
    Log::Warning("TimeScaleEvent: no TimeScaler in the scene; the scale was set to {0} without timing or easing.",
                 e.TimeScale);
}

} // namespace framework
