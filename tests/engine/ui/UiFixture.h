#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

#include <string>

namespace engine {

/// A TestWorld with one canvas built from inline JSON children, laid out for a window size.
class UiFixture : public TestWorld {
public:
  SceneObject* root = nullptr;
  UiCanvas* canvas = nullptr;

  void MakeCanvas(const std::string& childrenJson, int width = 1080, int height = 1920) {
    root = Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": )" + childrenJson + "}");
    ASSERT_NE(root, nullptr);
    canvas = root->Get<UiCanvas>();
    ASSERT_NE(canvas, nullptr);
    Resize(width, height);
  }
  void Resize(int width, int height) {
    canvas->SetScreenSize(width, height);
    canvas->Layout();
  }
  SceneObject* Obj(const std::string& path) { return root->FindPath(path); }
  template <class T> T* At(const std::string& path) {
    SceneObject* o = Obj(path);
    return o ? o->Get<T>() : nullptr;
  }
  const UiBox& RectOf(const std::string& path) { return At<UiRect>(path)->Rect(); }
  /// A tap at a canvas point: down and up at the same pixel.
  bool Tap(Vec2 canvasPoint, int id = 0) {
    const Vec2 px = canvas->CanvasToScreen(canvasPoint);
    const bool took = canvas->PointerDown(id, px);
    canvas->PointerUp(id, px);
    return took;
  }
};

/// JSON for a UI object with a rectangle: anchors, pivot, position and size, then more
/// components (a JSON list body) and children (a JSON list body).
inline std::string UiNode(const std::string& name, const std::string& rect, const std::string& components = "",
                          const std::string& children = "") {
  return R"({"name": ")" + name + R"(", "components": [{"type": "UiRect")" + (rect.empty() ? "" : ", " + rect) + "}" +
         (components.empty() ? "" : ", " + components) + R"(], "children": [)" + children + "]}";
}

} // namespace engine
