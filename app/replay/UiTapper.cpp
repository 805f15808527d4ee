/*
 * Finds a UI rectangle by object path and sends a press and a release at its centre through the
 * canvas that holds it, so the canvas decides what is hit. HandlerAt goes the other way, from a
 * window pixel to the element there, and sends no input.
 */
#include "app/replay/UiTapper.h"

#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"

namespace app {

namespace {
UiRect* RectAt(const Scene& scene, const std::string& path) {
  SceneObject* o = scene.Find(path);
  return o ? o->Get<UiRect>() : nullptr;
}

// A window changes size between frames; the canvas learns the size when it draws, so tell it
// before a headless tap too.
void Prepare(UiCanvas& canvas) {
  canvas.SetScreenSize(Screen::Width(), Screen::Height());
  canvas.Layout();
}

// Climbs from the hit element's object through its parents and returns the first element that
// handles the pointer, or the hit itself when none does.
UiElement* Handler(UiElement* hit) {
  for (SceneObject* o = hit ? &hit->Object() : nullptr; o; o = o->Parent())
    for (UiElement* e : o->GetAll<UiElement>())
      if (e->HandlesPointer()) return e;
  return hit;
}
} // namespace

bool UiTapper::Exists(const Scene& scene, const std::string& path) { return RectAt(scene, path) != nullptr; }

bool UiTapper::Tap(const Scene& scene, const std::string& path) {
  UiRect* rect = RectAt(scene, path);
  UiCanvas* canvas = rect ? rect->Canvas() : nullptr;
  if (!canvas) {
    Log::Warning("Script tap: '{0}' is not on a canvas now; nothing tapped.", path);
    return false;
  }
  Prepare(*canvas);
  // Read after Prepare, so the centre comes from the layout for the current window size.
  const Vec2 pixel = canvas->CanvasToScreen(rect->Rect().Center());
  const bool taken = canvas->PointerDown(Finger, pixel);
  // Sent even when the press wasn't taken, so the finger isn't left down for the next tap.
  canvas->PointerUp(Finger, pixel);
  Log::Info("Script tap: '{0}' at pixel ({1:.0f}, {2:.0f}){3}.", path, pixel.x, pixel.y,
            taken ? "" : ", which nothing took");
  return taken;
}

// The first canvas with a hit settles the answer, even if nothing on it handles the pointer; the
// canvases below are then not asked.
UiElement* UiTapper::HandlerAt(const Scene& scene, float pixelX, float pixelY) {
  const auto canvases = scene.FindAll<UiCanvas>(true);
  // Later canvases draw on top, so they are asked first.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
    if (UiElement* hit = (*it)->HitTest((*it)->ScreenToCanvas(Vec2(pixelX, pixelY)))) return Handler(hit);
  return nullptr;
}

} // namespace app
