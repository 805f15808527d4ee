/*
 * Stacks child rectangles along one axis and can size its own rectangle to their total length. A
 * layout pass calls Begin once and then Next for each child in order, with the cursor carrying the
 * position between calls. ContentLength and PreferredSize call each other, so nested fitting
 * layouts are measured from the inside out.
 */
#include "engine/ui/UiRowLayout.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

REGISTER_COMPONENT(UiRowLayout);

void UiRowLayout::Configure(const Config& cfg) {
  cfg.OneOf("Direction", Direction,
            {{"Vertical", LayoutDirection::Vertical}, {"Horizontal", LayoutDirection::Horizontal}});
  cfg.OneOf("ChildAlignment", ChildAlignment,
            {{"Start", LayoutAlign::Start}, {"Center", LayoutAlign::Center}, {"End", LayoutAlign::End}});
  cfg.Get("Padding", Padding);
  cfg.Get("Spacing", Spacing);
  cfg.Get("StretchChildren", StretchChildren);
  cfg.Get("FitContent", FitContent);
}

float UiRowLayout::ContentLength() const {
  const int axis = Axis();
  float total = axis == 1 ? Padding.z + Padding.w : Padding.x + Padding.y;
  int count = 0;
  for (const auto& child : Object().Children()) {
    UiRect* r = child->ActiveSelf() ? child->Get<UiRect>() : nullptr;
    if (!r) continue;
    total += PreferredSize(*r)[axis];
    ++count;
  }
  // Gaps lie only between children: three children with spacing 10 add 20, and one or none adds
  // nothing.
  return total + Spacing * static_cast<float>(count > 1 ? count - 1 : 0);
}

Vec2 UiRowLayout::PreferredSize(UiRect& rect) {
  Vec2 size = rect.SizeDelta;
  if (UiRowLayout* row = rect.GetParts().row; row && row->Enabled() && row->FitContent)
    size[row->Axis()] = row->ContentLength();
  return size;
}

void UiRowLayout::FitToContent(UiRect& rect, const UiBox& parent, bool placedByLayout) {
  UiRowLayout* row = rect.GetParts().row;
  if (!row || !row->Enabled() || !row->FitContent) return;
  const int axis = row->Axis();
  // ComputeRect adds the anchor span to SizeDelta, so it is subtracted first: content of 300 with
  // anchors spanning 200 needs 100. A parent layout ignores anchors, hence no span.
  const float span = placedByLayout ? 0.0f : (rect.AnchorMax[axis] - rect.AnchorMin[axis]) * parent.Size()[axis];
  rect.SizeDelta[axis] = row->ContentLength() - span;
}

void UiRowLayout::Begin(const UiBox& own) {
  _own = own;
  // Canvas y points up, so a vertical list starts at the high edge and its cursor decreases.
  _cursor = Axis() == 1 ? own.max.y - Padding.z : own.min.x + Padding.x;
}

float UiRowLayout::CrossStart(const UiBox& own, float length) const {
  // Vertical lists align along x from the left; horizontal rows along y from the top.
  const bool vertical = Axis() == 1;
  const float lo = vertical ? own.min.x + Padding.x : own.min.y + Padding.w;
  const float hi = vertical ? own.max.x - Padding.y : own.max.y - Padding.z;
  if (ChildAlignment == LayoutAlign::Center) return (lo + hi - length) * 0.5f;
  // Start means left in a vertical list but top in a horizontal row, and top is the high end of y;
  // the comparison flips the side for rows.
  const bool atLow = (ChildAlignment == LayoutAlign::Start) == vertical;
  return atLow ? lo : hi - length;
}

UiBox UiRowLayout::Next(UiRect& child) {
  Vec2 size = PreferredSize(child);
  if (Axis() == 1) {
    if (StretchChildren) size.x = _own.Width() - Padding.x - Padding.y;
    const float x = StretchChildren ? _own.min.x + Padding.x : CrossStart(_own, size.x);
    UiBox box{{x, _cursor - size.y}, {x + size.x, _cursor}};
    // With the cursor at 500, a child 80 high covers 420 to 500, and spacing 10 leaves the cursor
    // at 410.
    _cursor -= size.y + Spacing;
    return box;
  }
  if (StretchChildren) size.y = _own.Height() - Padding.z - Padding.w;
  const float y = StretchChildren ? _own.min.y + Padding.w : CrossStart(_own, size.y);
  UiBox box{{_cursor, y}, {_cursor + size.x, y + size.y}};
  _cursor += size.x + Spacing;
  return box;
}

} // namespace engine
