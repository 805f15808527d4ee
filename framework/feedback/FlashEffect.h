#pragma once
#include "framework/feedback/Effect.h"

namespace framework {

/// Tints a target object for a moment (a hit flash), through the effect sink.
class FlashEffect : public Effect {
  SCRAPDAYS_COMPONENT(FlashEffect)
public:
  /// Object to flash; the feedback's owner when empty.
  Ref<SceneObject> Target;
  /// Flash colour ("#RRGGBB" or [r, g, b, a]).
  Vec4 Color{1, 1, 1, 1};
  /// Seconds the tint lasts.
  float Duration = 0.1f;

  void Configure(const Config& cfg) override;
  void Play(const Vec3& position, float intensity) override;
};

} // namespace framework
