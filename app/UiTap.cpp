/*
 * Checks and performs taps through an element's own canvas. Tap relies on Reachable, which brings
 * the layout up to date and hit-tests the centre, before it sends down and up at one and the same
 * pixel.
 */
#include "app/UiTap.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiRect.h"

namespace app {

namespace {
bool IsInside(const SceneObject* hit, const SceneObject& target) {
  // The hit is often a child, such as a label on a button, so the search climbs from it through
  // its parents.
  for (const SceneObject* o = hit; o; o = o->Parent())
    if (o == &target) return true;
  return false;
}

UiCanvas* CanvasOf(UiElement& target) {
  UiRect* rect = target.Rect();
  return rect && target.Object().IsActiveInTree() ? rect->Canvas() : nullptr;
}
} // namespace

Vec2 UiTap::Pixel(UiCanvas& canvas, Vec2 canvasPoint) { return canvas.CanvasToScreen(canvasPoint); }

bool UiTap::Reachable(UiElement& target) {
  UiCanvas* canvas = CanvasOf(target);
  if (!canvas) return false;
  // The centre is read from the laid-out rectangle, so layout comes first; LandsOn does not do
  // this itself.
  canvas->Layout();
  return LandsOn(target, target.Rect()->Rect().Center());
}

bool UiTap::LandsOn(UiElement& target, Vec2 canvasPoint) {
  UiCanvas* canvas = CanvasOf(target);
  if (!canvas) return false;
  UiElement* hit = canvas->HitTest(canvasPoint);
  return hit && IsInside(&hit->Object(), target.Object());
}

bool UiTap::Tap(UiElement& target, int pointer) {
  if (!Reachable(target)) return false;
  UiCanvas& canvas = *CanvasOf(target);
  const Vec2 pixel = Pixel(canvas, target.Rect()->Rect().Center());
  canvas.PointerDown(pointer, pixel);
  canvas.PointerUp(pointer, pixel);
  return true;
}

} // namespace app
