/*
 * Drives a view's show and hide as one linear progress value that Update moves toward 1 or 0. Show
 * and Hide only set the direction and whether to animate; the end state is applied in Finish,
 * which every path reaches, whether stepped, forced or cut short by deactivation. Alpha and Offset
 * are derived from the progress on request.
 */
#include "engine/ui/AnimatedView.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(AnimatedView);

void AnimatedView::Configure(const Config& cfg) {
  cfg.OneOf("Transition", Transition,
            {{"Fade", ViewTransition::Fade},
             {"SlideFromLeft", ViewTransition::SlideFromLeft},
             {"SlideFromRight", ViewTransition::SlideFromRight},
             {"SlideFromTop", ViewTransition::SlideFromTop},
             {"SlideFromBottom", ViewTransition::SlideFromBottom}});
  // The negated test also turns NaN into 0.
  if (cfg.Get("Duration", Duration) && !(Duration >= 0)) Duration = 0;
  cfg.Get("UnscaledTime", UnscaledTime);
  cfg.Get("StartHidden", StartHidden);
  cfg.AtLeast("ShowDelay", ShowDelay, 0.0f);
}

void AnimatedView::OnCreate() {
  if (!StartHidden) return;
  _shown = false;
  _progress = 0;
  Object().SetActive(false);
}

void AnimatedView::Show(bool force) {
  // A repeated call passes only to force a running animation to its end, or to reactivate an
  // object that was deactivated while marked shown.
  if (_shown && Object().ActiveSelf() && (!_animating || !force)) return;
  _shown = true;
  Object().SetActive(true);
  // Without updates (a parent is inactive) an animation would never end.
  const bool animated = !(force || !IsActiveAndEnabled());
  // Only a fully hidden view waits; one caught halfway through hiding turns back from its current
  // progress at once.
  _waitLeft = animated && _progress == 0 ? ShowDelay : 0;
  _animating = animated && (Duration > 0 || _waitLeft > 0);
  if (!_animating) Finish();
}

void AnimatedView::Hide(bool force) {
  if (!_shown && (!_animating || !force)) return;
  _shown = false;
  _waitLeft = 0;
  _animating = !(force || Duration <= 0 || !IsActiveAndEnabled());
  if (!_animating) Finish();
}

void AnimatedView::Update() {
  if (!_animating) return;
  float dt = UnscaledTime ? Time::UnscaledDelta() : Time::Delta();
  if (_waitLeft > 0) {
    // Time left over from the wait goes into the animation: with 0.01 s to wait and a 0.03 s step,
    // 0.02 s moves the progress.
    const float waited = std::min(dt, _waitLeft);
    _waitLeft -= waited;
    dt -= waited;
    if (_waitLeft > 0) return;
  }
  const float step = Duration > 0 ? dt / Duration : 1.0f;
  _progress = _shown ? std::min(1.0f, _progress + step) : std::max(0.0f, _progress - step);
  // Exact comparison works because the clamping above lands on exactly 1 or 0.
  if (_progress == (_shown ? 1.0f : 0.0f)) {
    _animating = false;
    Finish();
  }
}

void AnimatedView::OnDisable() {
  // Deactivated from outside in the middle of an animation: land where it was heading.
  if (!_animating) return;
  _animating = false;
  Finish();
}

void AnimatedView::Finish() {
  _waitLeft = 0;
  _progress = _shown ? 1.0f : 0.0f;
  if (_shown) {
    Notify(_onShown);
    return;
  }
  Object().SetActive(false);
  Notify(_onHidden);
}

void AnimatedView::Notify(std::vector<std::function<void()>>& listeners) {
  // A listener may add listeners; those run from the next time on.
  const size_t count = listeners.size();
  for (size_t i = 0; i < count && i < listeners.size(); ++i) {
    // Called through a copy, since a listener that adds another may reallocate the vector.
    auto fn = listeners[i];
    fn();
  }
}

float AnimatedView::Visibility() const {
  // Cubic ease-out: progress 0.5 gives 1 - 0.125 = 0.875.
  const float u = 1.0f - _progress;
  return 1.0f - u * u * u;
}

float AnimatedView::Alpha() const { return Transition == ViewTransition::Fade ? Visibility() : 1.0f; }

Vec2 AnimatedView::Offset(Vec2 canvasSize) const {
  const float away = 1.0f - Visibility();
  switch (Transition) {
  case ViewTransition::SlideFromLeft:
    return {-canvasSize.x * away, 0};
  case ViewTransition::SlideFromRight:
    return {canvasSize.x * away, 0};
  case ViewTransition::SlideFromTop:
    return {0, canvasSize.y * away};
  case ViewTransition::SlideFromBottom:
    return {0, -canvasSize.y * away};
  case ViewTransition::Fade:
    break;
  }
  return {0, 0};
}

} // namespace engine
