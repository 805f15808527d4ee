/*
 * Checks the haptics switch through an injected player callback, and the clamping of audio
 * volumes; each test works on its own local object, without a scene.
 */
#include "framework/audio/Haptics.h"

#include "framework/audio/Audio.h"

#include <gtest/gtest.h>

using namespace framework;

TEST(Haptics, PulsesOnlyWhileEnabledAndReachThePlatform) {
  Haptics h;
  std::vector<HapticType> played;
  h.SetPlayer([&](HapticType t) { played.push_back(t); });
  h.Play(HapticType::LightImpact);
  h.SetEnabled(false);
  h.Play(HapticType::HeavyImpact);
  // The pulse asked for while disabled is neither forwarded nor counted.
  EXPECT_EQ(h.PulsesPlayed(), 1);
  EXPECT_EQ(played, std::vector<HapticType>{HapticType::LightImpact});
}

TEST(Audio, VolumesStayWithinZeroAndOne) {
  Audio a;
  a.SetMusicVolume(3);
  a.SetSfxVolume(-1);
  EXPECT_FLOAT_EQ(a.MusicVolume(), 1);
  EXPECT_FLOAT_EQ(a.SfxVolume(), 0);
}
