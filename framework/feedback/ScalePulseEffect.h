#pragma once
#include "framework/feedback/Effect.h"

namespace framework {

/// Grows a target's scale to PeakScale and back over Duration (a "pop" on pick-up or hit).
class ScalePulseEffect : public Effect {
  SCRAPDAYS_COMPONENT(ScalePulseEffect)
public:
  /// Object to scale; the feedback's owner when empty.
  Ref<SceneObject> Target;
  /// Scale factor at the middle of the pulse, relative to the scale before it.
  float PeakScale = 1.2f;
  /// Game seconds for the whole pulse.
  float Duration = 0.2f;

  void Configure(const Config& cfg) override;
  void Play(const Vec3& position, float intensity) override;
  void Stop() override;
  void Update() override;
  bool Running() const { return _running; }

private:
  SceneObject* TargetObject() const;

  bool _running = false;
  double _startTime = 0;
  Vec3 _baseScale{1};
};

} // namespace framework
