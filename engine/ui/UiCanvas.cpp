/*
 * Maps window pixels to canvas units, hands layout and drawing to UiTree, and turns pointer input
 * into calls on UI elements. Scale is worked out anew from the screen size, the insets and the
 * reference resolution, so both mapping directions and Bounds agree without cached state. A press
 * holds a slot in _pointers from PointerDown until PointerUp or CancelPointers. It keeps its press
 * and drag handlers apart, so that a drag can take over from a press.
 */
#include "engine/ui/UiCanvas.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSink.h"
#include "engine/ui/UiTree.h"

#include <SDL.h>
#include <algorithm>

namespace engine {

REGISTER_COMPONENT(UiCanvas);

void UiCanvas::Configure(const Config& cfg) {
  cfg.Get("ReferenceResolution", ReferenceResolution);
  // Written as a negated test so that NaN, which fails these comparisons, is replaced as well;
  // Scale divides by both components.
  if (!(ReferenceResolution.x > 0 && ReferenceResolution.y > 0)) {
    cfg.Error("ReferenceResolution", "must be positive; using 1080 x 1920");
    ReferenceResolution = {1080, 1920};
  }
  cfg.OneOf("ScaleMode", ScaleMode,
            {{"Expand", UiScaleMode::Expand},
             {"MatchWidth", UiScaleMode::MatchWidth},
             {"MatchHeight", UiScaleMode::MatchHeight}});
  cfg.Get("DragThreshold", DragThreshold);
}

void UiCanvas::OnDisable() { CancelPointers(); }

void UiCanvas::SetScreenSize(int width, int height) { _screen = Vec2(std::max(width, 1), std::max(height, 1)); }

void UiCanvas::SetSafeArea(float left, float top, float right, float bottom) {
  _insets = glm::max(Vec4(left, top, right, bottom), Vec4(0));
}

float UiCanvas::Scale() const {
  // The floor of one pixel keeps the scale above zero even when the insets cover the window. A
  // 1080 x 2400 window with a top inset of 100 leaves 1080 x 2300; against 1080 x 1920 the ratios
  // are 1 and about 1.2, so Expand takes 1.
  const Vec2 safe = glm::max(Vec2(_screen.x - _insets.x - _insets.z, _screen.y - _insets.y - _insets.w), Vec2(1));
  const Vec2 ratio = safe / ReferenceResolution;
  switch (ScaleMode) {
  case UiScaleMode::MatchWidth:
    return ratio.x;
  case UiScaleMode::MatchHeight:
    return ratio.y;
  case UiScaleMode::Expand:
    break;
  }
  return std::min(ratio.x, ratio.y);
}

UiBox UiCanvas::Bounds() const {
  const Vec2 safe = glm::max(Vec2(_screen.x - _insets.x - _insets.z, _screen.y - _insets.y - _insets.w), Vec2(1));
  return {{0, 0}, safe / Scale()};
}

UiBox UiCanvas::ScreenBounds() const { return {ScreenToCanvas({0, _screen.y}), ScreenToCanvas({_screen.x, 0})}; }

Vec2 UiCanvas::ScreenToCanvas(Vec2 pixel) const {
  const float s = Scale();
  return {(pixel.x - _insets.x) / s, (_screen.y - _insets.w - pixel.y) / s};
}

Vec2 UiCanvas::CanvasToScreen(Vec2 point) const {
  const float s = Scale();
  return {_insets.x + point.x * s, _screen.y - _insets.w - point.y * s};
}

void UiCanvas::Layout() { UiTree::Layout(*this); }

UiElement* UiCanvas::HitTest(Vec2 point) { return UiTree::HitTest(*this, point); }

void UiCanvas::Draw(UiSink& sink, int width, int height) {
  SetScreenSize(width, height);
  Layout();
  UiDrawContext ctx(sink, *this);
  UiTree::Draw(*this, ctx);
  ctx.Finish();
}

void UiCanvas::Draw(SDL_Renderer* renderer, int width, int height) {
  if (!renderer) return;
  SdlUiSink sink(renderer);
  Draw(sink, width, height);
  sink.Graphics().EndFrame();
}

void UiCanvas::ReleaseRenderer(SDL_Renderer* renderer) { UiGraphics::Release(renderer); }

UiCanvas::Pointer* UiCanvas::FindPointer(int id) {
  for (Pointer& p : _pointers)
    if (p.down && p.id == id) return &p;
  return nullptr;
}

// The element that takes the event: the hit element's object, then its parents, up to the canvas.
UiElement* UiCanvas::FindHandler(UiElement* hit, bool drag) const {
  // The canvas's own object is still searched before the walk stops. A disabled handler is
  // skipped, so the event can go to one further up.
  for (SceneObject* o = hit ? &hit->Object() : nullptr; o; o = o->Parent()) {
    if (UiRect* r = o->Get<UiRect>())
      for (UiElement* e : r->GetParts().elements)
        if (e->IsActiveAndEnabled() && (drag ? e->HandlesDrag() : e->HandlesPointer())) return e;
    if (o == &Object()) break;
  }
  return nullptr;
}

bool UiCanvas::PointerDown(int id, Vec2 pixel) {
  // A second down without an up in between first ends the old press, so one id does not hold two
  // slots.
  if (FindPointer(id)) PointerUp(id, pixel);
  Layout();
  const Vec2 at = ScreenToCanvas(pixel);
  UiElement* hit = HitTest(at);
  if (!hit) return false;
  Pointer* slot = nullptr;
  for (Pointer& p : _pointers)
    if (!p.down) slot = slot ? slot : &p;
  if (!slot) return true; // more fingers than we track: the UI still swallows them
  *slot = Pointer{id, true, false, FindHandler(hit, false), FindHandler(hit, true), at, at};
  if (UiElement* press = slot->press.Get()) press->OnPointerDown({id, at, {0, 0}, at});
  return true;
}

void UiCanvas::BeginDrag(Pointer& p, Vec2 position) {
  UiElement* drag = p.drag.Get();
  UiElement* press = p.press.Get();
  // An element that handles both starts dragging at once, without the threshold, and keeps its
  // press.
  if (drag == press) {
    p.dragging = true;
    return;
  }
  // Measured from the press position, so slow movement adds up. At the default of 20, a distance
  // of exactly 20 is still a press.
  if (glm::length(position - p.pressPosition) <= DragThreshold) return;
  // The finger is scrolling, not tapping: the button under it lets go.
  if (press) press->OnPointerCancel();
  p.press = nullptr;
  p.dragging = true;
}

bool UiCanvas::PointerMove(int id, Vec2 pixel) {
  Pointer* p = FindPointer(id);
  if (!p) return false;
  Layout();
  const Vec2 at = ScreenToCanvas(pixel);
  // The step since the previous event must be taken before last is overwritten, or it would come
  // out as zero.
  const UiPointerEvent e{id, at, at - p->last, p->pressPosition};
  p->last = at;
  if (!p->dragging && p->drag) BeginDrag(*p, at);
  if (p->dragging)
    if (UiElement* drag = p->drag.Get(); drag && drag->IsActiveAndEnabled()) drag->OnDrag(e);
  return true;
}

bool UiCanvas::PointerUp(int id, Vec2 pixel) {
  Pointer* p = FindPointer(id);
  if (!p) return false;
  Layout();
  const Vec2 at = ScreenToCanvas(pixel);
  const UiPointerEvent e{id, at, at - p->last, p->pressPosition};
  // The slot is freed before the handlers run, so a handler that calls back into the canvas finds
  // this pointer already ended; the rest works on the copy.
  Pointer ended = *p;
  *p = Pointer{};
  UiElement* press = ended.press.Get();
  UiElement* drag = ended.drag.Get();
  if (press) press->OnPointerUp(e);
  if (ended.dragging && drag && drag != press) drag->OnPointerUp(e);
  // A click needs the pointer to come up over the element it went down on.
  press = ended.press.Get();
  // When a scroll has taken over, press is null and no click follows.
  if (press && press->IsActiveAndEnabled() && FindHandler(HitTest(at), false) == press) press->OnPointerClick(e);
  return true;
}

bool UiCanvas::PointerWheel(Vec2 pixel, float notches) {
  Layout();
  UiElement* hit = HitTest(ScreenToCanvas(pixel));
  if (!hit) return false;
  if (UiElement* drag = FindHandler(hit, true)) drag->OnScrollWheel(notches);
  return true;
}

void UiCanvas::CancelPointers() {
  for (Pointer& p : _pointers) {
    if (!p.down) continue;
    // Copied and cleared before the callbacks, as in PointerUp; an element holding both roles is
    // told only once.
    Pointer ended = p;
    p = Pointer{};
    if (UiElement* press = ended.press.Get()) press->OnPointerCancel();
    if (UiElement* drag = ended.drag.Get(); drag && drag != ended.press.Get()) drag->OnPointerCancel();
  }
}

} // namespace engine
