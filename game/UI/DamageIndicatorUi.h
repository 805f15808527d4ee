#pragma once
#include "engine/core/Handle.h"
#include "engine/tween/Curve.h"
#include "engine/tween/Tween.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiGroup;
} // namespace engine

namespace game {

/// The full-screen damage indicator: a panel whose group alpha runs along a configured curve
/// each time the player is hit. One tween is kept for the panel's life and replayed.
class DamageIndicatorUi : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(DamageIndicatorUi)
public:
  /// Game seconds one flash lasts.
  float _indicatorVisibleTime = 0.4f;
  /// Opacity over the flash's time (0..1 both ways); a rise and fall by default.
  Curve _indicatorVisibilityCurve{{{0, 0, 0, 0}, {0.25f, 1, 0, 0}, {1, 0, 0, 0}}};

  void Configure(const Config& cfg) override;
  void OnDestroy() override;

  /// Flashes the indicator; a flash under way starts again from the beginning.
  void OnDamage();
  float Alpha() const;

protected:
  void OnAwake() override;

private:
  Ref<UiGroup> _canvasGroup;
  Tween _indicatorTweener;
};

} // namespace game
