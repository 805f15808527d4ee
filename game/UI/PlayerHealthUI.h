#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <climits>

namespace engine {
class UiImage;
class UiLabel;
} // namespace engine

namespace framework {
class Health;
} // namespace framework

namespace game {

/// The player's health in the HUD: a bar filled to the share of health left, the number beside
/// it, and below a low share the bar pulses towards red so a player about to die sees it.
class PlayerHealthUI : public Component {
  SCRAPDAYS_COMPONENT(PlayerHealthUI)
public:
  /// The bar's fill (a horizontally filled image).
  Ref<UiImage> _fill;
  /// The health as a whole number.
  Ref<UiLabel> _text;
  /// The health shown; the player character's when not set.
  Ref<Health> _health;
  /// Share of the maximum below which the bar pulses.
  float LowHealthShare = 0.25f;
  /// Fill colour above the low share.
  Vec4 NormalColor{0.30f, 0.80f, 0.30f, 1};
  /// Colour the fill pulses towards below the low share.
  Vec4 PulseColor{0.95f, 0.10f, 0.08f, 1};
  /// Pulses per second of real time (the pulse goes on while paused).
  float PulseRate = 2;

  void Configure(const Config& cfg) override;
  void Update() override;

  /// 0 (empty) to 1 (full), as last shown.
  float ShownShare() const { return _share; }
  bool Pulsing() const { return _pulsing; }

private:
  Health* FindHealth();

  float _share = 1;
  bool _pulsing = false;
  long long _shownText = LLONG_MIN;
};

} // namespace game
