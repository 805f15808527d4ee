#pragma once
#include <string>

class SceneObject;
class UiCanvas;

/// Finds the scene's UI canvas for the HUD pieces that create UI at run time.
class CanvasLookup {
public:
  /// The first active canvas of the current scene, or null.
  static UiCanvas* MainCanvas();
  /// Creates the template under the main canvas; null (logged) without a canvas or template.
  static SceneObject* InstantiateInCanvas(const std::string& templateId);
};
