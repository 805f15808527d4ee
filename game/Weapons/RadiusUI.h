#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/Base/Namespace.h"

namespace engine {
class Shape;
} // namespace engine

namespace game {

/// The ground ring that shows the held weapon's reach. One part spins slowly and for ever, one
/// part is scaled to the reach, and one part pulses out from nothing each time the size changes.
/// The pulse part is scaled in its local x and y, so a template lays it flat by turning it.
class RadiusUI : public Component {
  SCRAPDAYS_COMPONENT(RadiusUI)
public:
  /// Spin the marker (10 degrees a second about the vertical axis).
  bool _rotateAnimationEnabled = true;
  /// The part that spins (object path).
  Ref<SceneObject> _rotationParent;
  /// The part scaled to the radius (object path).
  Ref<SceneObject> _indicator;
  /// The part that pulses (object path).
  Ref<SceneObject> _animation;
  /// The pulsing shape, whose alpha fades out after each pulse (object path).
  Ref<Shape> _animationSpriteRenderer;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDestroy() override;

  /// Scales the indicator to `size` and pulses to (size.x, size.y, 0).
  void SetSize(const Vec3& size);
  const Vec3& CurrentSize() const { return _currentSize; }
  /// The running spin (inactive when the spin is off).
  const Tween& RotationTween() const { return _rotationTween; }

private:
  void Animate(float x, float y);
  void StopPulse();

  Vec3 _currentSize{0};
  Tween _rotationTween;
};

} // namespace game
