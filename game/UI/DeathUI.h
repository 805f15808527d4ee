#pragma once
#include "engine/core/Handle.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiButton;
} // namespace engine

namespace game {

/// The death screen; its continue button confirms the death (half the resources are lost) and
/// runs the refill.
class DeathUI : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(DeathUI)
public:
  /// The continue button (runs OnContinueClick).
  Ref<UiButton> _continueButton;

  void Configure(const Config& cfg) override;
  /// Confirms the death and hides the screen.
  void OnContinueClick();

protected:
  void OnAwake() override;
};

} // namespace game
