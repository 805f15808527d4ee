/*
 * Checks the audio system by letting it mix into a wave file and measuring that file for loudness
 * and pitch, and also runs cases with no output device open. The fixture keeps test sounds in a
 * temporary folder and afterwards leaves the shared AudioSystem::Main() closed, without clips and
 * unmuted. Since the wave writer mixes in real time, a recording test has to open it, play, sleep
 * and close before it reads the mix.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Log.h"
#include "support/TestAudio.h"

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

using namespace engine;

using engine::AudioChannel;
using engine::AudioSystem;

namespace {
class AudioSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps two test runs on one machine out of each other's folder.
    folder = std::filesystem::temp_directory_path() / ("scrapdays-audio-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    AudioSystem::Main().ClearClips();
  }
  void TearDown() override {
    AudioSystem::Main().Close();
    AudioSystem::Main().ClearClips();
    // Only the mutes are put back here; a test that changes a volume has to restore it itself.
    for (auto c : {AudioChannel::Ui, AudioChannel::Sfx, AudioChannel::Music}) AudioSystem::Main().SetMuted(c, false);
    std::filesystem::remove_all(folder);
  }
  // The wave writer mixes in real time: let it write, then close so that the file is complete.
  static TestAudio::Mix PlayAndRecord(int clip, float pitch, bool muteEffects) {
    EXPECT_TRUE(TestAudio::OpenWave());
    AudioSystem& audio = AudioSystem::Main();
    const int voice = audio.Play(clip, AudioChannel::Sfx, 1, pitch);
    EXPECT_GE(voice, 0);
    // Muting comes after Play, so the case covers a voice that is already sounding and not just
    // the gain it starts with.
    if (muteEffects) audio.SetMuted(AudioChannel::Sfx, true);
    // The wait outlasts the 0.3 s tone, even when pitch 0.75 stretches it to 0.4 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    audio.Close();
    // Unmuting waits until the file is closed, or the tail of the voice could be heard in the
    // muted recording.
    audio.SetMuted(AudioChannel::Sfx, false);
    return TestAudio::ReadMix(TestAudio::WaveFile());
  }
  std::filesystem::path folder;
};
} // namespace

TEST_F(AudioSystemTest, WaveWriterHearsTheSoundAtThePitchAsked) {
  TestAudio::WriteTone(folder / "tone.wav", 440, 0.3f);
  ASSERT_TRUE(AudioSystem::Main().LoadClip("tone", folder / "tone.wav"));
  const int clip = AudioSystem::Main().ClipIndex("tone");
  struct Case {
    float pitch;
    bool muted;
  };
  for (Case c : {Case{1.0f, false}, Case{1.5f, false}, Case{0.75f, false}, Case{1.0f, true}}) {
    const TestAudio::Mix mix = PlayAndRecord(clip, c.pitch, c.muted);
    ASSERT_GT(mix.sampleRate, 0) << "the wave writer left no readable file";
    const double rms = TestAudio::Rms(mix.left, 0, mix.left.size());
    if (c.muted) {
      EXPECT_LT(rms, 1e-3) << "a muted effects channel must silence what is playing";
      continue;
    }
    EXPECT_GT(rms, 0.02) << "pitch " << c.pitch;
    // The tolerance is 3 % of the expected pitch: at 1.5 the tone must come out at 660 Hz, give or
    // take 19.8.
    EXPECT_NEAR(TestAudio::LoudFrequency(mix, 0.05), 440.0 * c.pitch, 440.0 * c.pitch * 0.03) << "pitch " << c.pitch;
  }
}

TEST_F(AudioSystemTest, DamagedAndMissingSoundsWarnOnceAndStaySilent) {
  LogCapture log;
  TestAudio::WriteTone(folder / "good.wav", 300, 0.1f);
  std::ofstream(folder / "broken.wav") << "RIFF0000WAVEjunk";
  std::ofstream(folder / "empty.ogg") << "";
  AudioSystem& audio = AudioSystem::Main();
  // The result counts the clips that loaded, one of three files here; each of the other two leaves
  // one warning.
  EXPECT_EQ(audio.LoadFolder(folder), 1);
  EXPECT_GE(audio.ClipIndex("good"), 0);
  EXPECT_EQ(audio.ClipIndex("broken"), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains("broken.wav"));
  EXPECT_TRUE(log.Contains("empty.ogg"));

  const uint64_t before = audio.PlaysRequested();
  EXPECT_EQ(audio.Play("broken", AudioChannel::Sfx, 1, 1), -1);
  EXPECT_EQ(audio.Play("broken", AudioChannel::Sfx, 1, 1), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 3) << "one warning per unknown name, not per play";
  // A play that fails still counts as requested. The test compares with an earlier reading because
  // the counter may already hold plays from other tests.
  EXPECT_EQ(audio.PlaysRequested(), before + 2);
}

TEST_F(AudioSystemTest, WithoutADeviceSoundsAreCountedAndTheMixerStillSwitches) {
  TestAudio::WriteTone(folder / "tone.wav", 440, 0.1f);
  AudioSystem& audio = AudioSystem::Main();
  ASSERT_FALSE(audio.HasDevice());
  ASSERT_TRUE(audio.LoadClip("tone", folder / "tone.wav"));
  EXPECT_EQ(audio.Play("tone", AudioChannel::Sfx, 1, 1), -1);
  audio.SetVolume(AudioChannel::Music, 0.4f);
  EXPECT_FLOAT_EQ(audio.Gain(AudioChannel::Music), 0.4f);
  audio.SetMuted(AudioChannel::Music, true);
  // Muting brings the gain to 0 whatever the volume is, and leaves the other channels alone.
  EXPECT_FLOAT_EQ(audio.Gain(AudioChannel::Music), 0);
  EXPECT_FLOAT_EQ(audio.Gain(AudioChannel::Sfx), 1);
  audio.SetVolume(AudioChannel::Music, 1);

  // A device that comes later gets the clips already loaded.
  ASSERT_TRUE(TestAudio::OpenWave());
  EXPECT_GE(audio.Play("tone", AudioChannel::Sfx, 1, 1), 0);
}

TEST_F(AudioSystemTest, MusicStreamsOnALoopAndFades) {
  TestAudio::WriteTone(folder / "loop.wav", 220, 0.25f);
  AudioSystem& audio = AudioSystem::Main();
  ASSERT_TRUE(TestAudio::OpenWave());
  ASSERT_TRUE(audio.PlayMusic(folder / "loop.wav", 0.2f));
  // Six updates of 0.05 s make 0.3 s, enough to finish the 0.2 s fade; the sleeps let as much real
  // time pass, so the 0.25 s file has to loop.
  for (int i = 0; i < 6; ++i) {
    audio.Update(0.05f);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_FLOAT_EQ(audio.Music().FadeLevel(), 1);
  EXPECT_TRUE(audio.Music().Playing()) << "a 0.25 s file keeps playing past its end";
  audio.SetMuted(AudioChannel::Music, true);
  EXPECT_FLOAT_EQ(audio.Music().SourceGain(), 0) << "muting acts at once";
  audio.SetMuted(AudioChannel::Music, false);
  audio.StopMusic(0.1f);
  // These updates add up to 0.2 s, twice the fade-out, without any sleep: the fade follows the
  // time passed to Update, not the clock.
  for (int i = 0; i < 4; ++i) audio.Update(0.05f);
  EXPECT_FALSE(audio.Music().Playing());
  audio.Close();
  const TestAudio::Mix mix = TestAudio::ReadMix(TestAudio::WaveFile());
  EXPECT_NEAR(TestAudio::LoudFrequency(mix, 0.02), 220, 220 * 0.03);
}
