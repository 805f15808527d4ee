#pragma once
#include "engine/core/Handle.h"
#include "framework/feedback/SoundEffect.h"
#include "game/Base/Namespace.h"

namespace framework {
class Health;
} // namespace framework

namespace game {

/// A sound feedback whose pitch follows the health of the character it belongs to: the same hit
/// sound sinks from the maximum pitch at full health to the minimum at none.
class HealthSoundFeedback : public SoundEffect {
  SCRAPDAYS_COMPONENT(HealthSoundFeedback)
public:
  /// Random amount (min, max) added to the health-based pitch.
  Vec2 PitchAdditionRandom{0, 0};
  /// The health the pitch follows; looked up among the feedback's parents when not set.
  Ref<Health> _health;

  void Configure(const Config& cfg) override;
  void Initialization(SceneObject* owner) override;

  /// The pitch for a health of `current` out of `maximum` (limited to [0, 1] of the range),
  /// plus `addition`.
  static float HealthPitch(float minPitch, float maxPitch, float current, float maximum, float addition);

protected:
  void PlaySound(const Vec3& position, float intensity) override;
};

} // namespace game
