#pragma once
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "framework/events/TimeScaleEvent.h"

namespace framework {

/// Applies time-scale events to the engine clock. One request holds at a time: a new event
/// replaces the one before. Timing and easing count real (unscaled) seconds, so they run while
/// the game is frozen.
class TimeScaler : public Component, public EventListener<TimeScaleEvent> {
  SCRAPDAYS_COMPONENT(TimeScaler)
public:
  /// The scale that Unfreeze and the end of a timed change go back to (default 1).
  float NormalTimeScale = 1;

  /// Fields: "_normalTimeScale".
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(const TimeScaleEvent& e) override;

  /// The scale being approached or held.
  float TargetScale() const { return _target; }
  /// Real seconds left of a timed change; negative when none is running.
  float Remaining() const { return _remaining; }

private:
  void Aim(float scale, bool lerp, float lerpSpeed);

  float _target = 1;
  float _remaining = -1;
  bool _lerp = false;
  float _lerpSpeed = 1;
  bool _lerpBack = false;
  float _lerpBackSpeed = 1;
};

} // namespace framework
