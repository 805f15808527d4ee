#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

namespace engine {
class UiButton;
} // namespace engine

namespace game {

/// The pause overlay shown while Esc or focus loss holds the game: resume, or open the settings.
class PauseUi : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(PauseUi)
public:
  /// Runs OnResumeClick.
  Ref<UiButton> _resumeButton;
  /// Runs OnSettingsClick; optional.
  Ref<UiButton> _settingsButton;

  void Configure(const Config& cfg) override;
  /// Hides the overlay and resumes play.
  void OnResumeClick();
  /// Swaps the overlay for the settings screen; closing the settings resumes play.
  void OnSettingsClick();

protected:
  void OnAwake() override;
};

} // namespace game
