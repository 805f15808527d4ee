/*
 * Drives a view between hidden and shown with one linear progress value from 0 to 1. Show and Hide
 * only choose the target in _shown and decide whether to animate; Update then moves the progress a
 * step per call. Each way to an end state (a finished animation, a forced or instant switch, a
 * disable midway) goes through Finish, which snaps the progress and notifies the listeners. Alpha
 * and Offset change nothing and derive their values from the eased progress.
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
  // Written as a negation so that NaN becomes 0 as well as negative values.
  if (cfg.Get("Duration", Duration) && !(Duration >= 0)) Duration = 0;
  cfg.Get("UnscaledTime", UnscaledTime);
  cfg.Get("StartHidden", StartHidden);
}

void AnimatedView::OnCreate() {
  if (!StartHidden) return;
  // Sets the hidden state directly instead of through Finish, so hidden listeners are not called
  // for a view that starts hidden.
  _shown = false;
  _progress = 0;
  Object().SetActive(false);
}

void AnimatedView::Show(bool force) {
  // A show already under way is left alone unless forced, in which case it jumps to its end. A
  // view deactivated from outside while _shown is still true gets past this test and is activated
  // again.
  if (_shown && Object().ActiveSelf() && (!_animating || !force)) return;
  _shown = true;
  Object().SetActive(true);
  // Without updates (a parent is inactive) an animation would never end.
  _animating = !(force || Duration <= 0 || !IsActiveAndEnabled());
  if (!_animating) Finish();
}

void AnimatedView::Hide(bool force) {
  if (!_shown && (!_animating || !force)) return;
  _shown = false;
  _animating = !(force || Duration <= 0 || !IsActiveAndEnabled());
  if (!_animating) Finish();
}

void AnimatedView::Update() {
  if (!_animating) return;
  const float dt = UnscaledTime ? Time::UnscaledDelta() : Time::Delta();
  const float step = dt / Duration;
  // Progress continues from where it stands, so reversing midway does not jump: with a Duration of
  // 0.3, a hide begun at 0.4 takes 0.12 seconds.
  _progress = _shown ? std::min(1.0f, _progress + step) : std::max(0.0f, _progress - step);
  // Exact comparison works because min and max return the limit itself once it is reached.
  if (_progress == (_shown ? 1.0f : 0.0f)) {
    // Cleared before Finish, whose SetActive(false) could otherwise lead OnDisable to finish the
    // same hide a second time.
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
    // Runs a copy, since a listener that adds another may reallocate the vector and destroy the
    // function being executed.
    auto fn = listeners[i];
    fn();
  }
}

// Cubic ease-out: fast at first, slow near shown. A progress of 0.5 gives 1 - 0.125 = 0.875.
float AnimatedView::Visibility() const {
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
