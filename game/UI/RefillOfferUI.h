#pragma once
#include "engine/core/Handle.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiButton;
} // namespace engine

namespace game {

/// A plain refill offer whose button starts the refill. Nothing shows it on its own; it stays in
/// the scene for a button-driven offer.
class RefillOfferUI : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(RefillOfferUI)
public:
  /// The refill button (runs OnRefillClick).
  Ref<UiButton> _refillButton;

  void Configure(const Config& cfg) override;
  /// Starts the refill and hides the screen.
  void OnRefillClick();

protected:
  void OnAwake() override;
};

} // namespace game
