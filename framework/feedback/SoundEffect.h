#pragma once
#include "engine/core/Rng.h"
#include "framework/feedback/Effect.h"

#include <string>

namespace framework {

/// A short sound at the play position, with a random volume and pitch from their ranges.
class SoundEffect : public Effect {
  SCRAPDAYS_COMPONENT(SoundEffect)
public:
  /// Name of the sound for the audio service.
  std::string Sound;
  /// Volume range, 0 to 1; a value is drawn per play and scaled by the play's intensity.
  float MinVolume = 1;
  float MaxVolume = 1;
  /// Pitch range; 1 is the recorded pitch.
  float MinPitch = 1;
  float MaxPitch = 1;
  /// True: the play's intensity leaves the volume as drawn.
  bool ConstantIntensity = false;

  void Configure(const Config& cfg) override;
  void Play(const Vec3& position, float intensity) override;

  /// The draws of volume and pitch. Kept apart from the game's generator, so that a sound
  /// played or not never changes what happens in a run (replays, traces, balance runs).
  static Rng& Variation();

protected:
  /// Draws the volume and pitch and sends the sound; derived sounds change the pitch here.
  virtual void PlaySound(const Vec3& position, float intensity);
};

} // namespace framework
