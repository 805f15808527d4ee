#pragma once
#include "engine/core/Math.h"
#include "framework/Namespace.h"

#include <string>

namespace engine {
class SceneObject;
} // namespace engine

namespace framework {

/// Where effects send what they cannot do themselves: sounds (the audio service) and flashes
/// (the renderer). One sink is current at a time; with none, effects still count their plays.
/// A sink that does only one kind leaves the other as it is here (nothing happens).
class EffectSink {
public:
  virtual ~EffectSink() = default;
  virtual void PlaySound(const std::string& /*sound*/, const Vec3& /*position*/, float /*volume*/, float /*pitch*/) {}
  virtual void Flash(SceneObject& /*target*/, const Vec4& /*color*/, float /*duration*/) {}

  /// Makes `sink` current (null: none). The caller keeps it alive while it is current.
  static void Set(EffectSink* sink);
  static EffectSink* Current();
};

} // namespace framework
