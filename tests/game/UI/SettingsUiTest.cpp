/*
 * Checks that the sound, music and vibration switches reach the audio and haptics objects, the
 * mixer and the player's record. The first tests call the static setters directly; the later ones
 * build the settings screen, tap its buttons and compare labels, gains and stored flags. Audio,
 * Haptics, the mixer and the record are shared objects reached through static accessors, so their
 * state outlives a single call and a test has to set or reset what it depends on.
 */
#include "game/UI/SettingsUi.h"

#include "../GameTest.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"
#include "game/Players/PlayerData.h"
#include "support/TestAudio.h"

using namespace engine;
using namespace framework;
using namespace game;

using SettingsUiTest = GameTest;

TEST_F(SettingsUiTest, SoundSwitchMutesControllersAndEffectsAndRestoresFullVolume) {
  Audio& audio = Audio::Main();
  // A volume other than 1 tells the two directions apart: switching off must keep 0.3, switching
  // on must write 1.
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
  // Starts at half volume so that the final check proves the switch set it to 1 and did not merely
  // lift the mute.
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
  // Covers all four combinations; only on together with play may give a pulse.
  for (Case c : {Case{true, true, 1}, Case{true, false, 0}, Case{false, true, 0}, Case{false, false, 0}}) {
    Haptics::Main().Reset();
    // Starts from the opposite state, so the check of Enabled can pass only if the setter changed
    // it.
    Haptics::Main().SetEnabled(!c.on);
    SettingsUi::SetVibrationToManagers(c.on, c.play);
    EXPECT_EQ(Haptics::Main().Enabled(), c.on);
    EXPECT_EQ(Haptics::Main().PulsesPlayed(), c.pulses) << c.on << c.play;
    // Without a pulse there is no last one to compare after the reset.
    if (c.pulses) {
      EXPECT_EQ(Haptics::Main().LastPulse(), HapticType::MediumImpact);
    }
  }
}

namespace {
// The settings screen of the demo map, on its own canvas, with a tone to play.
class SettingsScreenTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    tone = dataDir / "tone.wav";
    TestAudio::WriteTone(tone, 440, 2.0f);
    ASSERT_TRUE(engine::AudioSystem::Main().LoadClip("tone", tone));
    Templates::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"template": "ui/screens/Settings", "name": "Settings"}]}]})"));
    screen = Find<SettingsUi>();
    // The tests use screen without checking it again, so set-up stops here if the template holds
    // no SettingsUi.
    ASSERT_TRUE(screen);
  }
  // The mixer is shared between tests, so it is closed and its clips dropped here, before the base
  // fixture is torn down.
  void TearDown() override {
    engine::AudioSystem::Main().Close();
    engine::AudioSystem::Main().ClearClips();
    GameTest::TearDown();
  }
  // The path must exist, as neither lookup is checked for null; child is the name of a switch
  // directly under Settings.
  std::string Label(const char* child) {
    return GetScene().Find("Canvas/Settings/" + std::string(child) + "/Label")->Get<UiLabel>()->Text();
  }
  // Passes on the result of Click, so a test can assert that the button took the tap.
  bool Tap(const char* child) {
    return GetScene().Find("Canvas/Settings/" + std::string(child))->Get<UiButton>()->Click();
  }

  std::filesystem::path tone;
  SettingsUi* screen = nullptr;
};
} // namespace

TEST_F(SettingsScreenTest, EachSwitchChangesTheMixerAtOnceAndItsLabel) {
  // The mixer needs an open output before Play can return a voice to measure.
  ASSERT_TRUE(TestAudio::OpenWave());
  engine::AudioSystem& mixer = engine::AudioSystem::Main();
  screen->ShowView(true);
  EXPECT_EQ(Label("Sound"), "Sound: ON");
  EXPECT_EQ(Label("Music"), "Music: ON");
  EXPECT_EQ(Label("Vibration"), "Vibration: ON");
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 0) << "opening the screen plays no pulse";

  // The voice keeps its own volume of 0.8, which lets the checks below tell a channel's mute from
  // a change to the voice.
  const int effect = mixer.Play("tone", engine::AudioChannel::Sfx, 0.8f, 1);
  ASSERT_GE(effect, 0);
  ASSERT_TRUE(Tap("Sound"));
  EXPECT_EQ(Label("Sound"), "Sound: OFF");
  EXPECT_FLOAT_EQ(mixer.VoiceGain(effect), 0) << "the playing effect goes quiet at once";
  EXPECT_FLOAT_EQ(mixer.Gain(engine::AudioChannel::Ui), 0) << "interface sounds too";
  EXPECT_FLOAT_EQ(mixer.Gain(engine::AudioChannel::Music), 1) << "the music stays";
  EXPECT_FALSE(PlayerData::Instance().SoundOn);

  ASSERT_TRUE(Tap("Sound"));
  // The mute is lifted and the same voice is back at 0.8 x 1 = 0.8, so it was silenced and not
  // stopped.
  EXPECT_FLOAT_EQ(mixer.VoiceGain(effect), 0.8f);
  ASSERT_TRUE(Tap("Music"));
  EXPECT_EQ(Label("Music"), "Music: OFF");
  EXPECT_FLOAT_EQ(mixer.Gain(engine::AudioChannel::Music), 0);
  EXPECT_FLOAT_EQ(mixer.VoiceGain(effect), 0.8f) << "music off leaves the effects";

  ASSERT_TRUE(Tap("Vibration"));
  EXPECT_EQ(Label("Vibration"), "Vibration: OFF");
  EXPECT_FALSE(Haptics::Main().Enabled());
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 0) << "switching off plays no pulse";
  ASSERT_TRUE(Tap("Vibration"));
  EXPECT_EQ(Haptics::Main().PulsesPlayed(), 1) << "switching on plays one";
  EXPECT_EQ(Haptics::Main().LastPulse(), HapticType::MediumImpact);
}

TEST_F(SettingsScreenTest, SwitchesSurviveARestart) {
  screen->ShowView(true);
  ASSERT_TRUE(Tap("Sound"));
  ASSERT_TRUE(Tap("Vibration"));
  StepSeconds(1); // the record's write waits 0.5 s of game time
  // Dropping the record in memory makes the next Instance call read the file. The two resets below
  // clear the live audio and haptics state, so the later checks cannot pass on leftovers from the
  // taps.
  PlayerData::ResetForTests();
  Audio::Main().Reset();
  Haptics::Main().Reset();

  // A new process: start-up applies what the file holds.
  const PlayerData& record = PlayerData::Instance();
  EXPECT_FALSE(record.SoundOn);
  EXPECT_TRUE(record.MusicOn);
  EXPECT_FALSE(record.VibrationOn);
  SettingsUi::SetMusicToManagers(record.MusicOn);
  SettingsUi::SetSoundToManagers(record.SoundOn);
  // False for the second argument restores the setting without a confirming pulse.
  SettingsUi::SetVibrationToManagers(record.VibrationOn, false);
  EXPECT_FLOAT_EQ(engine::AudioSystem::Main().Gain(engine::AudioChannel::Sfx), 0);
  EXPECT_FLOAT_EQ(engine::AudioSystem::Main().Gain(engine::AudioChannel::Music), 1);
  // Hiding and showing again makes the screen take its labels from the reloaded record.
  screen->HideView(true);
  screen->ShowView(true);
  EXPECT_EQ(Label("Sound"), "Sound: OFF");
  EXPECT_EQ(Label("Vibration"), "Vibration: OFF");
}
