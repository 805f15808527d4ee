/*
 * Flashes a UiGroup by replaying one tween on its alpha. Waking builds the tween and finishes it
 * at once, each hit restarts it, and destruction kills it. Without a group no tween is built, and
 * OnDamage returns before touching it.
 */
#include "game/UI/DamageIndicatorUi.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiGroup.h"

namespace game {

REGISTER_COMPONENT(DamageIndicatorUi);

void DamageIndicatorUi::Configure(const Config& cfg) {
  cfg.Get("_indicatorVisibleTime", _indicatorVisibleTime);
  cfg.Get("_indicatorVisibilityCurve", _indicatorVisibilityCurve);
}

void DamageIndicatorUi::OnAwake() {
  UIViewWrapper::OnAwake();
  _canvasGroup = Get<UiGroup>();
  if (!_canvasGroup) {
    Log::Error("{0}: DamageIndicatorUi needs a UiGroup on its object (_canvasGroup)", Object().Path());
    return;
  }
  _canvasGroup->Alpha = 0;
  // The callbacks hold their own reference and test it, so a group that has gone reads as 0 and is
  // not written.
  Ref<UiGroup> group = _canvasGroup;
  _indicatorTweener = Tweens::Float(
                          this, [group] { return group ? group->Alpha : 0.0f; },
                          [group](float a) {
                            if (UiGroup* g = group.Get()) g->Alpha = a;
                          },
                          0.0f, _indicatorVisibleTime)
                          .SetEase(_indicatorVisibilityCurve)
                          .SetAutoKill(false);
  _indicatorTweener.Complete();
}

void DamageIndicatorUi::OnDamage() {
  UiGroup* group = _canvasGroup.Get();
  if (!group) return;
  group->Alpha = 0;
  // With a range of 0 to 1 the curve's value is the alpha: by default it peaks at 0.1 s of 0.4 s.
  _indicatorTweener.ChangeEndValue(1.0f, _indicatorVisibleTime, true);
  _indicatorTweener.Restart(true);
}

float DamageIndicatorUi::Alpha() const { return _canvasGroup ? _canvasGroup->Alpha : 0.0f; }

void DamageIndicatorUi::OnDestroy() {
  if (_indicatorTweener.IsActive()) _indicatorTweener.Kill();
}

} // namespace game
