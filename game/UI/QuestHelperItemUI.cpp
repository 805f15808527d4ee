/*
 * Slides one quest line in and out and keeps _shown as its state. ShowHelper fills the icon and
 * text, places the line at HiddenPosition and slides it to its place; HideHelper goes the other
 * way and switches the object off at the end. Both kill the rect's running tweens first, so only
 * the latest slide moves the line.
 */
#include "game/UI/QuestHelperItemUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(QuestHelperItemUI);

namespace {
Tween Slide(UiRect& rect, const Vec2& to, float seconds) {
  return Tweens::Vector2(
      &rect, [r = &rect] { return r->AnchoredPosition; }, [r = &rect](const Vec2& v) { r->AnchoredPosition = v; }, to,
      seconds);
}
} // namespace

void QuestHelperItemUI::Configure(const Config& cfg) {
  for (const char* key : {"_parentTransform", "_group", "_helperText", "_icon"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_parentTransform", _parentTransform);
  cfg.GetRef("_group", _group);
  cfg.GetRef("_helperText", _helperText);
  cfg.GetRef("_icon", _icon);
}

void QuestHelperItemUI::ShowHelper(const std::string& icon, const std::string& text, const Vec4& iconColor) {
  // The quest panel refreshes repeatedly; a line already in must not jump back and slide in again.
  if (_shown) return;
  Object().SetActive(true);
  if (UiImage* image = _icon.Get()) {
    image->Sprite = icon;
    image->Color = iconColor;
  }
  if (UiLabel* label = _helperText.Get()) label->SetText(text);
  if (UiRowLayout* group = _group.Get()) group->Padding.z = 1;
  if (UiRect* rect = _parentTransform.Get()) {
    // Also drops the completion of a slide-out, which would switch off the line just shown.
    Tweens::KillAll(*rect);
    rect->AnchoredPosition = HiddenPosition;
    Slide(*rect, Vec2(0), SlideInSeconds).SetEase(Ease::OutBack);
  }
  CallLater([this] { ResetGroupPadding(); }, PaddingResetSeconds);
  _shown = true;
}

void QuestHelperItemUI::HideHelper(bool force) {
  // An unforced call on a hidden line does nothing, so a slide-out under way is not restarted by
  // the next refresh.
  if (!_shown && !force) return;
  UiRect* rect = _parentTransform.Get();
  if (rect) Tweens::KillAll(*rect);
  if (force || !rect)
    Object().SetActive(false);
  else
    Slide(*rect, HiddenPosition, SlideOutSeconds).SetEase(Ease::InBack).SetLink(*this).OnComplete([this] {
      Object().SetActive(false);
    });
  // Cleared before the slide-out ends, so ShowHelper can bring the line back during those 0.5 s.
  _shown = false;
}

void QuestHelperItemUI::ResetGroupPadding() {
  if (UiRowLayout* group = _group.Get()) group->Padding.z = 0;
}

} // namespace game
