#pragma once
#include "engine/ui/UiBox.h"

namespace engine {

class SceneObject;
class UiCanvas;
class UiDrawContext;
class UiElement;

/// The walks over a canvas's object tree: layout (parents before children), drawing (the same
/// order, so later siblings are on top) and hit testing (the reverse).
class UiTree {
public:
  static void Layout(UiCanvas& canvas);
  static void Draw(UiCanvas& canvas, UiDrawContext& ctx);
  static UiElement* HitTest(UiCanvas& canvas, Vec2 point);
};

} // namespace engine
