/*
 * Turns pointer events and calls from code into clicks, and keeps StateTint on the target graphic
 * in step with whether the button is interactable or held. The pointer handlers change _pressed
 * and tint at once. Update tints again, which picks up changes made elsewhere, such as a UiGroup
 * above being switched off. Taps reach the listeners through Click, which checks the state anew.
 */
#include "engine/ui/UiButton.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"

namespace engine {

REGISTER_COMPONENT(UiButton);

void UiButton::Configure(const Config& cfg) {
  UiElement::Configure(cfg);
  cfg.Get("Interactable", Interactable);
  cfg.Get("PressedTint", PressedTint);
  cfg.Get("DisabledTint", DisabledTint);
  cfg.GetRef("TargetGraphic", TargetGraphic);
  cfg.Get("ClickSound", ClickSound);
  cfg.Get("PlayClickSound", PlayClickSound);
}

void UiButton::OnCreate() {
  UiElement::OnCreate();
  if (!TargetGraphic) TargetGraphic = Get<UiImage>();
}

void UiButton::OnDisable() {
  // A button disabled while held would otherwise still count as pressed when it is enabled again.
  _pressed = false;
  ApplyTint();
}

void UiButton::Update() { ApplyTint(); }

void UiButton::ApplyTint() {
  UiElement* target = TargetGraphic.Get();
  if (!target) return;
  if (!IsInteractable())
    target->StateTint = DisabledTint;
  else
    target->StateTint = _pressed ? PressedTint : Vec4(1);
}

namespace {
std::string& DefaultSound() {
  static std::string sound;
  return sound;
}
} // namespace

void UiButton::SetDefaultClickSound(std::string sound) { DefaultSound() = std::move(sound); }
const std::string& UiButton::DefaultClickSound() { return DefaultSound(); }

bool UiButton::Click() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return false;
  if (const std::string& sound = ClickSound.empty() ? DefaultClickSound() : ClickSound;
      PlayClickSound && !sound.empty())
    AudioSystem::Main().Play(sound, AudioChannel::Ui, 1, 1);
  // A listener may hide or destroy this button, or change the listeners.
  Ref<UiButton> self(this);
  // The count is fixed here, so listeners added during the click wait for the next one. If the
  // first of three clears the list, the loop ends at i = 1.
  const size_t count = _listeners.size();
  for (size_t i = 0; i < count && self && i < _listeners.size(); ++i) {
    // Called through a copy, because a listener that changes _listeners could move or destroy the
    // stored function while it runs.
    auto fn = _listeners[i];
    fn();
  }
  return true;
}

void UiButton::OnPointerDown(const UiPointerEvent&) {
  _pressed = IsInteractable();
  ApplyTint();
}

void UiButton::OnPointerUp(const UiPointerEvent&) {
  _pressed = false;
  ApplyTint();
}

void UiButton::OnPointerClick(const UiPointerEvent&) { Click(); }

void UiButton::OnPointerCancel() {
  _pressed = false;
  ApplyTint();
}

} // namespace engine
