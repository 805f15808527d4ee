/*
 * Switches sound, music and vibration and keeps the labels, the player record and the audio and
 * haptics services in step. A toggle flips the flag in PlayerData, saves it and hands the new
 * value to a Set method, which writes the label and calls the matching static operation. ShowView
 * sends the stored flags down the same path, so opening the screen applies them again as well as
 * labelling them. The static operations use no member of the view and so need no screen.
 */
#include "game/UI/SettingsUi.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"
#include "game/Managers/Bootstrapper.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

#include <string>

namespace game {

REGISTER_COMPONENT(SettingsUi);

void SettingsUi::Configure(const Config& cfg) {
  cfg.GetRef("_soundText", _soundText);
  cfg.GetRef("_musicText", _musicText);
  cfg.GetRef("_vibrationText", _vibrationText);
  cfg.GetRef("_soundButton", _soundButton);
  cfg.GetRef("_musicButton", _musicButton);
  cfg.GetRef("_vibrationButton", _vibrationButton);
  cfg.GetRef("_privacyButton", _privacyButton);
  cfg.GetRef("_closeButton", _closeButton);
}

void SettingsUi::OnAwake() {
  UIViewWrapper::OnAwake();
  // Holds the null test in one place, so a button left out of the config is simply not hooked up.
  auto bind = [](const Ref<UiButton>& button, std::function<void()> fn) {
    if (UiButton* b = button.Get()) b->AddListener(std::move(fn));
  };
  bind(_soundButton, [this] { ToggleSound(); });
  bind(_musicButton, [this] { ToggleMusic(); });
  bind(_vibrationButton, [this] { ToggleVibration(); });
  bind(_privacyButton, [this] { ShowPrivacyPolicy(); });
  bind(_closeButton, [this] { OnCloseButtonClick(); });
}

void SettingsUi::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  PlayerData& record = PlayerData::Instance();
  SetSound(record.SoundOn);
  SetMusic(record.MusicOn);
  SetVibration(record.VibrationOn, false);
}

void SettingsUi::OnCloseButtonClick() {
  // Goes through the manager, as opening does, instead of calling HideView here; this class itself
  // does nothing about the pause.
  if (GameplayManager* manager = GameplayManager::Instance()) manager->HideSettings();
}

void SettingsUi::ShowPrivacyPolicy() { Bootstrapper::ShowPrivacy(); }

void SettingsUi::ToggleSound() {
  PlayerData& record = PlayerData::Instance();
  record.SoundOn = !record.SoundOn;
  record.Save(false);
  SetSound(record.SoundOn);
}

void SettingsUi::ToggleMusic() {
  PlayerData& record = PlayerData::Instance();
  record.MusicOn = !record.MusicOn;
  record.Save(false);
  SetMusic(record.MusicOn);
}

void SettingsUi::ToggleVibration() {
  PlayerData& record = PlayerData::Instance();
  record.VibrationOn = !record.VibrationOn;
  record.Save(false);
  SetVibration(record.VibrationOn, true);
}

// The name brings its own colon and space: "Music: " with `on` false gives "Music: OFF".
void SettingsUi::SetLabel(const Ref<UiLabel>& label, const char* name, bool on) {
  if (UiLabel* l = label.Get()) l->SetText(std::string(name) + (on ? "ON" : "OFF"));
}

void SettingsUi::SetSound(bool on) {
  SetLabel(_soundText, "Sound: ", on);
  SetSoundToManagers(on);
}

void SettingsUi::SetMusic(bool on) {
  SetLabel(_musicText, "Music: ", on);
  SetMusicToManagers(on);
}

void SettingsUi::SetVibration(bool on, bool play) {
  SetLabel(_vibrationText, "Vibration: ", on);
  SetVibrationToManagers(on, play);
}

void SettingsUi::SetSoundToManagers(bool on) {
  Audio& audio = Audio::Main();
  if (on) {
    audio.UnmuteAllControllers();
    audio.UnmuteSfx();
    // Sets full volume outright, so any other effects volume is replaced whenever sound is applied
    // as on, also when the screen is merely opened.
    audio.SetSfxVolume(1);
  } else {
    audio.MuteAllControllers();
    audio.MuteSfx();
  }
}

void SettingsUi::SetMusicToManagers(bool on) {
  Audio& audio = Audio::Main();
  if (on) {
    audio.UnmuteMusic();
    audio.SetMusicVolume(1);
  } else {
    audio.MuteMusic();
  }
}

void SettingsUi::SetVibrationToManagers(bool on, bool play) {
  Haptics& haptics = Haptics::Main();
  // Comes before the pulse, so that haptics are already enabled when it is requested.
  haptics.SetEnabled(on);
  if (on && play) haptics.Play(HapticType::MediumImpact);
}

} // namespace game
