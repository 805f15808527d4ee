#include "game/UI/SettingsUi.h"

#include "../GameTest.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"

using namespace engine;
using namespace framework;
using namespace game;

using SettingsUiTest = GameTest;

TEST_F(SettingsUiTest, SoundSwitchMutesControllersAndEffectsAndRestoresFullVolume) {
  Audio& audio = Audio::Main();
  audio.SetSfxVolume(0.3f);
  SettingsUi::SetSoundToManagers(false);
  EXPECT_TRUE(audio.ControllersMuted());
  EXPECT_TRUE(audio.SfxMuted());
  EXPECT_FLOAT_EQ(audio.SfxVolume(), 0.3f); // muting leaves the volume as it was
  EXPECT_FALSE(audio.MusicMuted());
  SettingsUi::SetSoundToManagers(true);
  EXPECT_FALSE(audio.ControllersMuted());
  EXPECT_FALSE(audio.SfxMuted());
  EXPECT_FLOAT_EQ(audio.SfxVolume(), 1);
}

TEST_F(SettingsUiTest, MusicSwitchTouchesOnlyTheMusic) {
  Audio& audio = Audio::Main();
  audio.SetMusicVolume(0.5f);
  SettingsUi::SetMusicToManagers(false);
  EXPECT_TRUE(audio.MusicMuted());
  EXPECT_FALSE(audio.SfxMuted());
  EXPECT_FALSE(audio.ControllersMuted());
  SettingsUi::SetMusicToManagers(true);
  EXPECT_FALSE(audio.MusicMuted());
  EXPECT_FLOAT_EQ(audio.MusicVolume(), 1);
}

TEST_F(SettingsUiTest, VibrationPulsesOnlyWhenSwitchedOnWithConfirmation) {
  struct Case {
    bool on, play;
    int pulses;
  };
  for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
    Haptics::Main().Reset();
    Haptics::Main().SetEnabled(!c.on);
    SettingsUi::SetVibrationToManagers(c.on, c.play);
    EXPECT_EQ(Haptics::Main().Enabled(), c.on);
    EXPECT_EQ(Haptics::Main().PulsesPlayed(), c.pulses) << c.on << c.play;
    if (c.pulses) {
      EXPECT_EQ(Haptics::Main().LastPulse(), HapticType::MediumImpact);
    }
  }
}
