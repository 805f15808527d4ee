/*
 * Places a UI rectangle from anchors, pivot and offsets, and keeps track of the UI components
 * beside it. ComputeRect is the forward calculation; SetParentKeepingPlacement solves it
 * backwards. The stored rectangles come from the canvas's layout pass, and the methods that move
 * the object correct them at once so that later calls in the same frame read current values.
 */
#include "engine/ui/UiRect.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/AnimatedView.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRowLayout.h"
#include "engine/ui/UiScroll.h"

#include <algorithm>
#include <memory>

namespace engine {

REGISTER_COMPONENT(UiRect);

void UiRect::Configure(const Config& cfg) {
  cfg.Get("AnchorMin", AnchorMin);
  cfg.Get("AnchorMax", AnchorMax);
  cfg.Get("Pivot", Pivot);
  cfg.Get("AnchoredPosition", AnchoredPosition);
  cfg.Get("SizeDelta", SizeDelta);
  cfg.Get("IgnoreSafeArea", IgnoreSafeArea);
}

UiBox UiRect::ComputeRect(const UiBox& parent) const {
  const Vec2 lo = parent.At(AnchorMin);
  const Vec2 hi = parent.At(AnchorMax);
  // With anchors 0 and 1 in a parent 1000 wide, a SizeDelta of -40 gives width 960; a pivot of 0.5
  // then puts the left edge at 20.
  const Vec2 size = hi - lo + SizeDelta;
  // The pivot sits at the anchors' reference point (interpolated by the pivot) plus the offset.
  const Vec2 pivotAt = lo + (hi - lo) * Pivot + AnchoredPosition + ViewOffset;
  const Vec2 min = pivotAt - size * Pivot;
  return {min, min + size};
}

// Shifting the stored rectangle too makes PivotPosition return the new point before the next
// layout pass, so repeated calls do not add the same move twice.
void UiRect::SetPivotPosition(Vec2 canvasPoint) {
  const Vec2 d = canvasPoint - PivotPosition();
  AnchoredPosition += d;
  _rect.min += d;
  _rect.max += d;
}

void UiRect::SetParentKeepingPlacement(SceneObject* parent) {
  const Vec2 size = _rect.Size();
  const Vec2 pivotAt = PivotPosition();
  Object().SetParent(parent, false);
  UiRect* parentRect = parent ? parent->GetInParents<UiRect>() : nullptr;
  // Without a parent rectangle or canvas, the last known parent rectangle stands in.
  UiBox p = parentRect ? parentRect->Rect() : _parentRect;
  if (UiCanvas* c = parent ? parent->GetInParents<UiCanvas>() : nullptr; c && !parentRect) p = c->Bounds();
  _parentRect = p;
  // Solve for the offset that keeps the pivot where it was, keeping the current size.
  const Vec2 lo = p.At(AnchorMin);
  const Vec2 hi = p.At(AnchorMax);
  SizeDelta = size - (hi - lo);
  // ViewOffset is taken out because ComputeRect adds it again; otherwise a running animation would
  // be baked into the placement.
  AnchoredPosition = pivotAt - ViewOffset - (lo + (hi - lo) * Pivot);
  _rect = ComputeRect(p);
}

size_t UiRect::SiblingIndex() const { return Object().SiblingIndex(); }

void UiRect::SetSiblingIndex(size_t index) { Object().SetSiblingIndex(index); }

UiCanvas* UiRect::Canvas() const { return Object().GetInParents<UiCanvas>(); }

// The handles catch a component that was replaced while the count stayed equal. The count starts
// at the largest size_t, which forces a scan on first use.
const UiRect::Parts& UiRect::GetParts() {
  bool stale = Object().Components().size() != _componentCount;
  for (const auto& r : _partRefs) stale = stale || !r;
  if (stale) RefreshParts();
  return _parts;
}

void UiRect::RefreshParts() {
  _parts = Parts{};
  _partRefs.clear();
  for (const auto& c : Object().Components()) {
    if (c->Destroying()) continue;
    Component* comp = c.get();
    bool used = true;
    if (auto* g = dynamic_cast<UiGroup*>(comp))
      _parts.group = g;
    else if (auto* v = dynamic_cast<AnimatedView*>(comp))
      _parts.view = v;
    else if (auto* l = dynamic_cast<UiRowLayout*>(comp))
      _parts.row = l;
    else
      used = false;
    if (auto* e = dynamic_cast<UiElement*>(comp)) {
      _parts.elements.push_back(e);
      if (auto* s = dynamic_cast<UiScroll*>(e)) _parts.scroll = s;
      used = true;
    }
    if (used) _partRefs.emplace_back(comp);
  }
  // Counts skipped components as well, since GetParts compares against the full list.
  _componentCount = Object().Components().size();
}

} // namespace engine
