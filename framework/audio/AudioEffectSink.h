#pragma once
#include "framework/Namespace.h"
#include "framework/feedback/EffectSink.h"

namespace framework {

/// The sound side of the effect sink: feedback sounds play through the sound manager's effects
/// channel. Flashes go on to `flashes` when one is given (the renderer's side), else nowhere.
class AudioEffectSink : public EffectSink {
public:
  explicit AudioEffectSink(EffectSink* flashes = nullptr) : _flashes(flashes) {}
  void PlaySound(const std::string& sound, const Vec3& position, float volume, float pitch) override;
  void Flash(SceneObject& target, const Vec4& color, float duration) override;
  void SetFlashSink(EffectSink* flashes) { _flashes = flashes; }

private:
  EffectSink* _flashes;
};

} // namespace framework
