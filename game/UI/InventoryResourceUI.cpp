/*
 * Animates one resource line with two tweens kept as members, one for the count and one for the
 * slide. ShowResource has to come first: it creates the count tween that UpdateResource aims at
 * new values and HideResource kills. The count tween writes _currentQuantity, and ShowQuantity
 * passes it on to the label. The object is active from ShowResource until the slide-out has ended.
 */
#include "game/UI/InventoryResourceUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/UI/LabelNumbers.h"

namespace game {

REGISTER_COMPONENT(InventoryResourceUI);

namespace {
constexpr float CountSeconds = 0.5f;
constexpr float SlideInSeconds = 0.75f;
constexpr float SlideOutSeconds = 0.5f;
} // namespace

void InventoryResourceUI::Configure(const Config& cfg) {
  cfg.GetRef("_quantityText", _quantityText);
  cfg.GetRef("_icon", _icon);
  cfg.GetRef("_parentTransform", _parentTransform);
}

void InventoryResourceUI::OnCreate() { Object().SetActive(false); }

void InventoryResourceUI::ShowQuantity() { LabelNumbers::Show(_quantityText.Get(), _currentQuantity, _shownText); }

void InventoryResourceUI::ShowResource(PikableItemsType, const std::string& icon, int quantity) {
  Object().SetActive(true);
  if (UiImage* image = _icon.Get()) image->Sprite = icon;
  _currentQuantity = quantity;
  _quantityTween.Kill();
  // Start and end are the same here, so a line shown with 5 reads 5 at once. The tween exists for
  // UpdateResource to aim elsewhere, and SetAutoKill(false) keeps it usable after it has
  // completed.
  _quantityTween = Tweens::Int(
                       this, [this]() { return _currentQuantity; },
                       [this](int v) {
                         _currentQuantity = v;
                         ShowQuantity();
                       },
                       _currentQuantity, CountSeconds)
                       .OnComplete([this]() { ShowQuantity(); })
                       .SetAutoKill(false);
  ShowQuantity();
  if (UiRect* rect = _parentTransform.Get()) {
    rect->AnchoredPosition = Vec2(OutX, 0);
    // A slide-out still running would keep pulling the line back to OutX and switch the object off
    // at its end.
    _slideTween.Kill();
    Ref<UiRect> ref = rect;
    _slideTween = Tweens::Vector2(
                      rect, [ref]() { return ref ? ref->AnchoredPosition : Vec2(0); },
                      [ref](Vec2 v) {
                        if (ref) ref->AnchoredPosition = v;
                      },
                      Vec2(0), SlideInSeconds)
                      .SetEase(Ease::OutBack);
  }
  _shown = true;
}

void InventoryResourceUI::UpdateResource(int quantity) {
  // Without a live count tween, as before ShowResource or after HideResource, the new quantity is
  // ignored.
  if (!_quantityTween.IsActive()) return;
  // Passing true makes the run start from the number now on display: a count that has reached 16
  // on its way to 20 goes on from 16 when 30 arrives.
  _quantityTween.ChangeEndValue(static_cast<float>(quantity), true).Restart();
}

void InventoryResourceUI::HideResource() {
  if (UiRect* rect = _parentTransform.Get()) {
    _slideTween.Kill();
    Ref<UiRect> ref = rect;
    // The object is switched off only when the slide completes, since an inactive line could not
    // be seen leaving. Without a rect there is nothing to slide and it goes at once.
    Ref<SceneObject> line = &Object();
    _slideTween = Tweens::Vector2(
                      rect, [ref]() { return ref ? ref->AnchoredPosition : Vec2(0); },
                      [ref](Vec2 v) {
                        if (ref) ref->AnchoredPosition = v;
                      },
                      Vec2(OutX, 0), SlideOutSeconds)
                      .SetEase(Ease::InBack)
                      .OnComplete([line]() {
                        if (line) line->SetActive(false);
                      });
  } else {
    Object().SetActive(false);
  }
  _quantityTween.Kill();
  // Cleared while the line may still be sliding out, so a caller that checks Shown() can call
  // ShowResource again straight away; that call kills the slide.
  _shown = false;
}

} // namespace game
