/*
 * Runs the rising quest text as a chain of tweens: Show starts the climb, and each step's
 * completion starts the next, through Hold and FlyOff to Hide. Every step lasts StepSeconds, so a
 * full run takes 3 s. InProgress is set by Show and cleared by Hide, and the quest panel reads it
 * to find a text that is free.
 */
#include "game/UI/QuestHelperAppearanceText.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"

namespace game {

REGISTER_COMPONENT(QuestHelperAppearanceText);

namespace {
// The rect is the tween's target, which is how KillAll(*rect) in Hide reaches whichever step is
// running.
Tween MoveTo(UiRect& rect, const Vec2& to) {
  return Tweens::Vector2(
      &rect, [r = &rect] { return r->AnchoredPosition; }, [r = &rect](const Vec2& v) { r->AnchoredPosition = v; }, to,
      QuestHelperAppearanceText::StepSeconds);
}
} // namespace

void QuestHelperAppearanceText::Configure(const Config& cfg) {
  for (const char* key : {"Text", "Parent"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("Text", Text);
  cfg.GetRef("Parent", Parent);
}

void QuestHelperAppearanceText::Show(const QuestTypeInformation& info, const Vec2& initialPos, const Vec2& topPos) {
  InProgress = true;
  UiLabel* label = Text.Get();
  UiRect* rect = Parent.Get();
  if (rect) rect->Object().SetActive(true);
  if (label) {
    label->SetText(info.DefaultQuestDescription());
    // Growth starts at the smallest size and takes as long as the climb, so the text is largest
    // when it reaches the top.
    label->FontSize = label->MinFontSize;
    Tweens::Float(
        label, [label] { return label->FontSize; }, [label](float v) { label->FontSize = v; }, label->MaxFontSize,
        StepSeconds);
  }
  if (!rect) return;
  rect->AnchoredPosition = initialPos;
  MoveTo(*rect, topPos).SetEase(Ease::OutQuad).SetLink(*this).OnComplete([this, topPos] { Hold(topPos); });
}

// The hold is itself a tween, used as a timer: from y 300 to y 301 in 1 s looks still, and its
// completion starts FlyOff.
void QuestHelperAppearanceText::Hold(Vec2 topPos) {
  if (UiRect* rect = Parent.Get())
    MoveTo(*rect, topPos + Vec2(0, 1)).SetLink(*this).OnComplete([this, topPos] { FlyOff(topPos); });
}

void QuestHelperAppearanceText::FlyOff(Vec2 topPos) {
  if (UiRect* rect = Parent.Get())
    MoveTo(*rect, Vec2(OffScreenX, topPos.y)).SetEase(Ease::InBack).SetLink(*this).OnComplete([this] { Hide(); });
}

// Ends a full run, and can also cut one short: killing the rect's tween keeps the remaining steps
// from following.
void QuestHelperAppearanceText::Hide() {
  InProgress = false;
  if (UiLabel* label = Text.Get()) Tweens::KillAll(*label);
  if (UiRect* rect = Parent.Get()) {
    Tweens::KillAll(*rect);
    // A text stopped half-way would otherwise hang on the screen.
    rect->Object().SetActive(false);
  }
}

} // namespace game
