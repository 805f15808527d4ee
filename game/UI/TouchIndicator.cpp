/*
 * Bobs the object's rect down and back for as long as it is enabled, starting from the position
 * stored in OnCreate.
 */
#include "game/UI/TouchIndicator.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiRect.h"

namespace game {

REGISTER_COMPONENT(TouchIndicator);

void TouchIndicator::Configure(const Config& cfg) { cfg.Get("_downOffset", _downOffset); }

void TouchIndicator::OnCreate() {
  _rectTransform = Get<UiRect>();
  if (!_rectTransform) {
    LogError(StaticTypeName, "no UiRect on the object (_rectTransform); it will not bob.");
    return;
  }
  _initialPos = _rectTransform->AnchoredPosition;
}

void TouchIndicator::OnEnable() {
  UiRect* rect = _rectTransform.Get();
  if (!rect) return;
  // Back to rest first, since a bob stopped midway may have left the rect lower.
  rect->AnchoredPosition = _initialPos;
  Ref<UiRect> ref = rect;
  // With rest at (0, 100) and an offset of 20, the rect reaches (0, 80) after one second and is
  // back after two.
  Tweens::Vector2(
      rect, [ref]() { return ref ? ref->AnchoredPosition : Vec2(0); },
      [ref](Vec2 v) {
        if (ref) ref->AnchoredPosition = v;
      },
      _initialPos + Vec2(0, -1) * _downOffset, 1.0f)
      .SetEase(Ease::InCirc)
      .SetLoops(-1, LoopType::Yoyo);
}

void TouchIndicator::OnDisable() {
  // The loop has no end of its own; left running, it would compete with the tween that the next
  // OnEnable starts.
  if (UiRect* rect = _rectTransform.Get()) Tweens::KillAll(*rect);
}

} // namespace game
