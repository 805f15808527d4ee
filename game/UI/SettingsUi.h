#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

#include <string>

namespace engine {
class UiButton;
class UiLabel;
} // namespace engine

namespace game {

/// The settings screen: sound, music and vibration switches that act at once and are kept in
/// the player record, the privacy-policy link and the close button. Opening it pauses the game.
/// Its static switch-apply operations are also what start-up and focus regain use.
class SettingsUi : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(SettingsUi)
public:
  /// Label of the sound switch ("Sound: ON" / "Sound: OFF").
  Ref<UiLabel> _soundText;
  /// Label of the music switch.
  Ref<UiLabel> _musicText;
  /// Label of the vibration switch.
  Ref<UiLabel> _vibrationText;
  /// The buttons that run ToggleSound, ToggleMusic, ToggleVibration, ShowPrivacyPolicy and
  /// OnCloseButtonClick; each optional.
  Ref<UiButton> _soundButton;
  Ref<UiButton> _musicButton;
  Ref<UiButton> _vibrationButton;
  Ref<UiButton> _privacyButton;
  Ref<UiButton> _closeButton;

  void Configure(const Config& cfg) override;
  /// Shows the screen with the record's switches on its labels (no vibration pulse).
  void ShowView(bool force) override;

  void OnCloseButtonClick();
  void ShowPrivacyPolicy();
  void ToggleSound();
  void ToggleMusic();
  void ToggleVibration();
  void SetSound(bool on);
  void SetMusic(bool on);
  void SetVibration(bool on, bool play);

  /// On: unmute the UI controllers, unmute the sound effects at volume 1. Off: mute both
  /// (the effects' volume is left as it was).
  static void SetSoundToManagers(bool on);
  /// On: unmute the music at volume 1. Off: mute it.
  static void SetMusicToManagers(bool on);
  /// Switches haptics; when switched on with `play`, one medium pulse confirms it.
  static void SetVibrationToManagers(bool on, bool play);

protected:
  void OnAwake() override;

private:
  static void SetLabel(const Ref<UiLabel>& label, const char* name, bool on);
};

} // namespace game
