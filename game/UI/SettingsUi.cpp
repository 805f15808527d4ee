#include "game/UI/SettingsUi.h"

#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"

namespace game {

void SettingsUi::SetSoundToManagers(bool on) {
  Audio& audio = Audio::Main();
  if (on) {
    audio.UnmuteAllControllers();
    audio.UnmuteSfx();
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
  haptics.SetEnabled(on);
  if (on && play) haptics.Play(HapticType::MediumImpact);
}

} // namespace game
