#pragma once
#include "engine/ui/UiElement.h"

#include <string>

namespace engine {

/// A floating thumb stick. A press anywhere in its rectangle (the area it listens to, say the
/// lower two thirds of the screen) puts the base there; the knob follows the pointer, held
/// within Radius. Keys or a gamepad can take over through SetExternalDirection.
class OnScreenJoystick : public UiElement {
  SCRAPDAYS_COMPONENT(OnScreenJoystick)
public:
  /// How far the knob travels from the base's centre, canvas units.
  float Radius = 140;
  /// Share of Radius near the centre that reads as no input, 0..1.
  float DeadZone = 0.1f;
  /// The base comes to where the pointer goes down; when false it stays at RestPosition.
  bool Floating = true;
  /// Where the base rests while untouched, as a fraction of the area.
  Vec2 RestPosition{0.5f, 0.3f};
  /// Opacity of the stick while untouched; 0 hides it until a press.
  float IdleAlpha = 0.4f;
  /// Sprites of the base and the knob.
  std::string BaseSprite = "JoystickBase";
  std::string KnobSprite = "JoystickKnob";
  /// Drawn sizes of the base and the knob, canvas units.
  float BaseSize = 320;
  float KnobSize = 150;
  /// Tint of the stick while held.
  Vec4 Color{1, 1, 1, 0.9f};

  void Configure(const Config& cfg) override;
  void OnDisable() override;
  void Draw(UiDrawContext& ctx) override;

  /// The stick's direction, each axis -1..1, length at most 1; up on screen is +y.
  /// Zero inside the dead zone and while released.
  Vec2 Direction() const;
  /// Keys or a gamepad: while `active`, Direction() is `dir` (length capped at 1) and the
  /// stick is not drawn.
  void SetExternalDirection(Vec2 dir, bool active);
  bool IsHeld() const { return _held; }
  /// Canvas position of the base's centre (the rest position while released).
  Vec2 BasePosition() const;
  /// Knob offset from the base's centre, canvas units.
  Vec2 KnobOffset() const { return _knob; }

  bool HandlesPointer() const override { return true; }
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(const UiPointerEvent& e) override;
  void OnDrag(const UiPointerEvent& e) override;
  void OnPointerUp(const UiPointerEvent& e) override;
  void OnPointerCancel() override;

private:
  void Release();

  bool _held = false;
  int _pointer = 0;
  Vec2 _base{0};
  Vec2 _knob{0};
  Vec2 _external{0};
  bool _externalActive = false;
};

} // namespace engine
