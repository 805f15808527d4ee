#pragma once
#include "app/Namespace.h"

#include <string>

namespace engine {
class Scene;
class UiCanvas;
class UiElement;
} // namespace engine

namespace app {

/// Taps UI elements the way a finger does: press and release at the element's centre on screen,
/// through its canvas's hit test, so a hidden, covered or non-interactable element does nothing.
class UiTapper {
public:
  /// Pointer id the taps use (the first finger).
  static constexpr int Finger = 1;
  /// True when the path names an object with a UI rectangle in the scene.
  static bool Exists(const Scene& scene, const std::string& path);
  /// Taps the element at `path`; returns true when the UI took the press.
  static bool Tap(const Scene& scene, const std::string& path);
  /// The element that would take a press at a window pixel (a button, not the label on it), or
  /// null when no canvas of the scene has one there.
  static UiElement* HandlerAt(const Scene& scene, float pixelX, float pixelY);
};

} // namespace app
