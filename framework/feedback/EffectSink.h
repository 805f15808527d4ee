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
  /// Tints every shape of `target` and its children (see FlashShapes). Sinks that override it
  /// should still call FlashShapes, or the hit is not seen.
  virtual void Flash(SceneObject& target, const Vec4& color, float duration) { FlashShapes(target, color, duration); }

  /// The renderer's side of a flash: every shape under `target` (ground discs excepted) is drawn
  /// in `color` for `duration` seconds and then in its own colour again.
  static void FlashShapes(SceneObject& target, const Vec4& color, float duration);

  /// Makes `sink` current (null: none). The caller keeps it alive while it is current.
  static void Set(EffectSink* sink);
  static EffectSink* Current();
};

} // namespace framework
