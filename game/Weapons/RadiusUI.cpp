/*
 * Drives a ring marker from two kinds of tween: an endless spin started on creation, and a one-off
 * pulse started by each size change. SetSize scales the indicator at once, then restarts the
 * pulse, which grows from zero and fades when it completes. The parts are held as references, and
 * a part that is absent is skipped.
 */
#include "game/Weapons/RadiusUI.h"

#include "engine/render/Shape.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(RadiusUI);

namespace {
constexpr float SpinStepDegrees = 5;
constexpr float SpinStepSeconds = 0.5f;
constexpr float PulseSeconds = 0.35f;
constexpr float FadeSeconds = 0.1f;
} // namespace

void RadiusUI::Configure(const Config& cfg) {
  cfg.Get("_rotateAnimationEnabled", _rotateAnimationEnabled);
  cfg.GetRef("_rotationParent", _rotationParent);
  cfg.GetRef("_indicator", _indicator);
  cfg.GetRef("_animation", _animation);
  cfg.GetRef("_animationSpriteRenderer", _animationSpriteRenderer);
}

void RadiusUI::OnCreate() {
  SceneObject* spin = _rotationParent.Get();
  // Both values come from Configure, so it has to run before creation for the spin to start.
  if (!_rotateAnimationEnabled || !spin) return;
  // Incremental loops keep adding the same turn, so the spin never winds back.
  _rotationTween = Tweens::RotateBy(spin->GetTransform(), Vec3(0, SpinStepDegrees, 0), SpinStepSeconds)
                       .SetEase(Ease::Linear)
                       .SetLoops(-1, LoopType::Incremental)
                       .SetAutoKill(false);
}

void RadiusUI::OnDestroy() {
  // The spin loops without end and has auto-kill off, so it has to be killed here by hand.
  if (_rotationTween.IsActive()) _rotationTween.Kill();
  StopPulse();
}

void RadiusUI::SetSize(const Vec3& size) {
  if (SceneObject* indicator = _indicator.Get()) indicator->GetTransform().SetLocalScale(size);
  Animate(size.x, size.y);
  _currentSize = size;
}

void RadiusUI::StopPulse() {
  if (SceneObject* a = _animation.Get()) Tweens::KillAll(a->GetTransform());
  if (Shape* s = _animationSpriteRenderer.Get()) Tweens::KillAll(*s);
}

void RadiusUI::Animate(float x, float y) {
  // A resize in mid-pulse would otherwise leave two tweens writing the same scale or alpha.
  StopPulse();
  SceneObject* part = _animation.Get();
  if (!part) return;
  part->GetTransform().SetLocalScale(Vec3(0));
  Shape* sprite = _animationSpriteRenderer.Get();
  // The previous pulse faded the alpha to 0, so without this the next one would be invisible.
  if (sprite) sprite->color.a = 1;
  Tween pulse = Tweens::Scale(part->GetTransform(), Vec3(x, y, 0), PulseSeconds);
  if (!sprite) return;
  // The fade starts only after the 0.35 s growth, and its callbacks look the shape up again
  // through a reference because it may be gone by then.
  pulse.SetLink(*sprite).OnComplete([spriteRef = Ref<Shape>(sprite)] {
    Shape* s = spriteRef.Get();
    if (!s) return;
    Tweens::Fade(
        s, [spriteRef] { return spriteRef ? spriteRef->color : Vec4(0); },
        [spriteRef](const Vec4& c) {
          if (Shape* target = spriteRef.Get()) target->color = c;
        },
        0.0f, FadeSeconds);
  });
}

} // namespace game
