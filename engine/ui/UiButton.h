#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/UiElement.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// A tap target that calls its listeners on a click (down and up over it), tints its graphic
/// while pressed or not interactable, and ignores taps while not interactable.
class UiButton : public UiElement {
  SCRAPDAYS_COMPONENT(UiButton)
public:
  /// Takes clicks only while true (and while every UiGroup above is interactable).
  bool Interactable = true;
  /// Colour factor on the target graphic while held down.
  Vec4 PressedTint{0.78f, 0.78f, 0.78f, 1};
  /// Colour factor on the target graphic while not interactable.
  Vec4 DisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
  /// The graphic tinted; the UiImage on the same object when not set.
  Ref<UiElement> TargetGraphic;
  /// Interface sound played on every click (a clip of the sound folder); empty: the default
  /// click sound (SetDefaultClickSound).
  std::string ClickSound;
  /// False: clicks make no sound.
  bool PlayClickSound = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnDisable() override;
  void Update() override;

  void AddListener(std::function<void()> fn) { _listeners.push_back(std::move(fn)); }
  void RemoveAllListeners() { _listeners.clear(); }
  /// Clicks as a tap would; false (and nothing called) when not interactable.
  bool Click();
  bool IsInteractable() const { return Interactable && GroupsInteractable(); }
  /// The click sound of buttons that name none (the game sets it; empty: silent).
  static void SetDefaultClickSound(std::string sound);
  static const std::string& DefaultClickSound();
  bool IsPressed() const { return _pressed; }

  bool HandlesPointer() const override { return true; }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnPointerUp(const UiPointerEvent& e) override;
  void OnPointerClick(const UiPointerEvent& e) override;
  void OnPointerCancel() override;

private:
  void ApplyTint();

  std::vector<std::function<void()>> _listeners;
  bool _pressed = false;
};

} // namespace engine
