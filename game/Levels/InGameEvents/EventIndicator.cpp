/*
 * Turns an indicator towards a target object and shows or hides its sprite. One rotation tween
 * lives from OnEnable to OnDisable and is given a new end value at each re-aim, either when the
 * target is set or when Update finds the interval over. Showing the sprite is independent of
 * having a target.
 */
#include "game/Levels/InGameEvents/EventIndicator.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(EventIndicator);

void EventIndicator::Configure(const Config& cfg) {
  if (!cfg.Has("_spriteRenderer")) cfg.Error("_spriteRenderer", "is not set; the indicator shows nothing");
  cfg.GetRef("_spriteRenderer", _spriteRenderer);
}

void EventIndicator::OnEnable() {
  // Without auto-kill the tween outlives its own completion, which the later ChangeEndValue and
  // Restart rely on.
  _rotationTween = Tweens::Rotate(GetTransform(), math::Identity, TurnSeconds).SetAutoKill(false);
}

void EventIndicator::OnDisable() {
  if (_rotationTween.IsActive()) _rotationTween.Kill();
}

void EventIndicator::Update() {
  if (_target && Time::GameTime() > _timeToCheckTarget) UpdateIndicatorDirection();
}

void EventIndicator::UpdateIndicatorTarget(SceneObject* target) {
  _target = target;
  UpdateIndicatorDirection();
}

void EventIndicator::UpdateIndicatorDirection() {
  SceneObject* target = _target.Get();
  // A target set while the indicator is disabled is still stored; the check time is left alone
  // here, so Update can aim once a new tween exists.
  if (!target || !_rotationTween.IsActive()) return;
  Vec3 direction = target->GetTransform().Position() - GetTransform().Position();
  // Height is dropped so that the indicator turns only about the vertical axis.
  direction.y = 0;
  // Moved on before the test below, so a target straight overhead is also rechecked once per
  // interval and not every frame.
  _timeToCheckTarget = Time::GameTime() + ReaimSeconds;
  // Straight above or below: no way to point, so it keeps the direction it has.
  if (glm::dot(direction, direction) < 1e-8f) return;
  _rotationTween.ChangeEndValue(math::LookRotation(glm::normalize(direction)), true);
  _rotationTween.Restart();
}

void EventIndicator::Show(const std::string& sprite, const Vec4& color) {
  Shape* renderer = _spriteRenderer.Get();
  if (!renderer) return;
  renderer->sprite = sprite;
  renderer->SetColor(color);
  renderer->Object().SetActive(true);
}

void EventIndicator::Hide() {
  if (Shape* renderer = _spriteRenderer.Get()) renderer->Object().SetActive(false);
}

bool EventIndicator::SpriteShown() const {
  const Shape* renderer = _spriteRenderer.Get();
  return renderer && renderer->Object().ActiveSelf();
}

} // namespace game
