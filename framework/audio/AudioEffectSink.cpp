/*
 * Splits feedback in two: sounds go to the shared Audio, flashes to an optional second sink that
 * this object points to without owning.
 */
#include "framework/audio/AudioEffectSink.h"

#include "framework/audio/Audio.h"

namespace framework {

void AudioEffectSink::PlaySound(const std::string& sound, const Vec3& position, float volume, float pitch) {
  Audio::Main().PlaySfx(sound, position, volume, pitch);
}

void AudioEffectSink::Flash(SceneObject& target, const Vec4& color, float duration) {
  if (_flashes) _flashes->Flash(target, color, duration);
}

} // namespace framework
