/*
 * Holds one time-scale request: OnEvent stores it, Aim sets or starts easing the scale, and Update
 * advances the easing and the countdown in unscaled time.
 */
#include "framework/events/TimeScaler.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

namespace framework {

REGISTER_COMPONENT(TimeScaler);

void TimeScaler::Configure(const Config& cfg) { cfg.AtLeast("_normalTimeScale", NormalTimeScale, 0.0f); }

void TimeScaler::OnEnable() {
  _target = Time::Scale();
  EventBus<TimeScaleEvent>::Add(this);
}

void TimeScaler::OnDisable() { EventBus<TimeScaleEvent>::Remove(this); }

void TimeScaler::OnEvent(const TimeScaleEvent& e) {
  if (e.Method == TimeScaleMethod::Unfreeze) {
    _remaining = -1;
    Aim(NormalTimeScale, false, 0);
    return;
  }
  // The countdown starts now, so easing uses part of it: going from 1 to 0.2 at speed 2 takes 0.4
  // s. A duration of 0 ends on the next Update.
  _remaining = e.Infinite ? -1 : e.Duration;
  _lerpBack = e.Lerp;
  _lerpBackSpeed = e.LerpSpeed;
  Aim(e.TimeScale, e.Lerp, e.LerpSpeed);
}

void TimeScaler::Aim(float scale, bool lerp, float lerpSpeed) {
  _target = scale;
  // A speed of 0 would never arrive, so the scale is then set at once.
  _lerp = lerp && lerpSpeed > 0;
  _lerpSpeed = lerpSpeed;
  if (!_lerp) Time::SetScale(scale);
}

void TimeScaler::Update() {
  const float dt = Time::UnscaledDelta();
  if (_lerp) {
    Time::SetScale(math::MoveTowards(Time::Scale(), _target, _lerpSpeed * dt));
    if (Time::Scale() == _target) _lerp = false;
  }
  if (_remaining < 0) return;
  _remaining -= dt;
  if (_remaining > 0) return;
  _remaining = -1;
  Aim(NormalTimeScale, _lerpBack, _lerpBackSpeed);
}

} // namespace framework
