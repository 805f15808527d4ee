/*
 * Plays a sound whose pitch is set by the current health at the moment of playing. Without a
 * health the pitch is drawn at random from the same range, as the volume is in either case.
 */
#include "game/Feedbacks/HealthSoundFeedback.h"

#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/feedback/EffectSink.h"
#include "framework/health/Health.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(HealthSoundFeedback);

void HealthSoundFeedback::Configure(const Config& cfg) {
  SoundEffect::Configure(cfg);
  cfg.Get("PitchAdditionRandom", PitchAdditionRandom);
  cfg.GetRef("_health", _health);
}

void HealthSoundFeedback::Initialization(SceneObject* owner) {
  SoundEffect::Initialization(owner);
  // A health set in the configuration wins; the parents are searched only without one.
  if (!_health) _health = GetInParents<Health>();
}

float HealthSoundFeedback::HealthPitch(float minPitch, float maxPitch, float current, float maximum, float addition) {
  // With pitches 0.8 to 1.2 and health 25 of 100, t is 0.25 and the pitch 0.9. The addition comes
  // after the clamp, so it can carry the result outside the range.
  const float t = maximum > 0 ? std::clamp(current / maximum, 0.0f, 1.0f) : 0.0f;
  return minPitch + (maxPitch - minPitch) * t + addition;
}

void HealthSoundFeedback::PlaySound(const Vec3& position, float intensity) {
  float volume = Variation().Range(MinVolume, MaxVolume);
  float pitch = Variation().Range(MinPitch, MaxPitch);
  if (const Health* health = _health.Get())
    pitch = HealthPitch(MinPitch, MaxPitch, health->CurrentHealth(), health->MaximumHealth,
                        Variation().Range(PitchAdditionRandom.x, PitchAdditionRandom.y));
  if (!ConstantIntensity) volume *= intensity;
  if (EffectSink* s = EffectSink::Current(); s && !Sound.empty()) s->PlaySound(Sound, position, volume, pitch);
}

} // namespace game
