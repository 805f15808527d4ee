#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"

namespace engine {
class UiCanvas;
class UiElement;
} // namespace engine

namespace app {

/// Touches the UI the way a finger does: pointer calls in window pixels on the element's canvas,
/// so the canvas's own hit test decides what is under the finger. Shared by the bot and by
/// scripted input.
class UiTap {
public:
  /// Touch id used for taps; the bot's joystick finger uses another.
  static constexpr int TapPointer = 2;

  /// Down and up at the centre of `target`'s rectangle. False (nothing pressed) when the element
  /// has no canvas, is hidden, or something else lies on top of it at that point.
  static bool Tap(UiElement& target, int pointer = TapPointer);
  /// Whether a finger at the centre of `target` would land on it (or on something inside it).
  static bool Reachable(UiElement& target);
  /// Whether a finger at the canvas point would land on `target` (or on something inside it).
  static bool LandsOn(UiElement& target, Vec2 canvasPoint);
  /// The window pixel of a canvas point of `canvas`.
  static Vec2 Pixel(UiCanvas& canvas, Vec2 canvasPoint);
};

} // namespace app
