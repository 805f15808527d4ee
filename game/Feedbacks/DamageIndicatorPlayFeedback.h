#pragma once
#include "framework/feedback/Effect.h"
#include "game/Base/Namespace.h"

namespace game {

/// Flashes the UI manager's damage indicator when the feedback plays.
class DamageIndicatorPlayFeedback : public Effect {
  SCRAPDAYS_COMPONENT(DamageIndicatorPlayFeedback)
public:
  void Play(const Vec3& position, float intensity) override;
};

} // namespace game
