/*
 * Draws a volume and a pitch for a play and passes them with the sound's name to the current sink.
 */
#include "framework/feedback/SoundEffect.h"

#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/feedback/EffectSink.h"

namespace framework {

REGISTER_COMPONENT(SoundEffect);

void SoundEffect::Configure(const Config& cfg) {
  cfg.Get("Sound", Sound);
  cfg.Get("MinVolume", MinVolume);
  cfg.Get("MaxVolume", MaxVolume);
  cfg.Get("MinPitch", MinPitch);
  cfg.Get("MaxPitch", MaxPitch);
  cfg.Get("ConstantIntensity", ConstantIntensity);
}

// One generator with a fixed seed serves all SoundEffects, so the values a sound gets depend on
// how many draws came before it.
Rng& SoundEffect::Variation() {
  static Rng rng(0x5eed50u);
  return rng;
}

void SoundEffect::Play(const Vec3& position, float intensity) { PlaySound(position, intensity); }

void SoundEffect::PlaySound(const Vec3& position, float intensity) {
  // Drawn before the sink is checked, so the sequence advances equally with and without one.
  float volume = Variation().Range(MinVolume, MaxVolume) * (ConstantIntensity ? 1.0f : intensity);
  float pitch = Variation().Range(MinPitch, MaxPitch);
  if (EffectSink* s = EffectSink::Current(); s && !Sound.empty()) s->PlaySound(Sound, position, volume, pitch);
}

} // namespace framework
