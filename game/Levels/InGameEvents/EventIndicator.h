#pragma once
#include "engine/core/Handle.h"
#include "engine/render/Shape.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// A direction indicator of one current event: it rides under the player's character at its
/// local origin and turns to point at its event over 0.2 s, re-aimed every 0.3 s of game time.
/// The visible sprite sits on a child object that Show and Hide switch on and off.
class EventIndicator : public Component {
  SCRAPDAYS_COMPONENT(EventIndicator)
public:
  /// The visible sprite (a Shape of kind "sprite") on a child object.
  Ref<Shape> _spriteRenderer;

  /// Game seconds of one turn towards the target.
  static constexpr float TurnSeconds = 0.2f;
  /// Game seconds between two re-aims.
  static constexpr float ReaimSeconds = 0.3f;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// Sets what the indicator points at and aims at once (a null target keeps the last direction).
  void UpdateIndicatorTarget(SceneObject* target);
  /// Turns towards the target over TurnSeconds.
  void UpdateIndicatorDirection();
  /// Sprite and tint of the visible part, which is switched on.
  void Show(const std::string& sprite, const Vec4& color);
  /// Switches the visible part off; the indicator itself stays.
  void Hide();

  SceneObject* Target() const { return _target.Get(); }
  bool SpriteShown() const;

private:
  Tween _rotationTween;
  Ref<SceneObject> _target;
  double _timeToCheckTarget = 0;
};

} // namespace game
