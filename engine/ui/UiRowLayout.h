#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

namespace engine {

class UiRect;

enum class LayoutDirection { Vertical, Horizontal };
enum class LayoutAlign { Start, Center, End };

/// Lines up the active children that have a UiRect, in sibling order: top to bottom, or left to
/// right. A child's length along the line is its SizeDelta (or what its own fitting layout
/// needs); its anchors and AnchoredPosition are ignored while it is laid out here.
class UiRowLayout : public Component {
  SCRAPDAYS_COMPONENT(UiRowLayout)
public:
  /// Vertical stacks downwards from the top; Horizontal runs rightwards from the left.
  LayoutDirection Direction = LayoutDirection::Vertical;
  /// Space kept inside the edges: left, right, top, bottom (canvas units).
  Vec4 Padding{0};
  /// Gap between neighbouring children, canvas units.
  float Spacing = 0;
  /// Children fill the cross axis inside the padding (the width of a vertical list).
  bool StretchChildren = true;
  /// Placement on the cross axis of children that do not stretch.
  LayoutAlign ChildAlignment = LayoutAlign::Start;
  /// Resizes this rectangle along the layout direction to fit its children.
  bool FitContent = false;

  void Configure(const Config& cfg) override;

  /// Length along the layout direction that the children need, padding included.
  float ContentLength() const;
  /// The size a layout gives `rect` when it lays it out as a child.
  static Vec2 PreferredSize(UiRect& rect);
  /// Applies FitContent of a layout on `rect`, if any, against its parent rectangle.
  static void FitToContent(UiRect& rect, const UiBox& parent, bool placedByLayout);

  /// Layout pass: starts placing children inside `own`.
  void Begin(const UiBox& own);
  /// Layout pass: the rectangle of the next child.
  UiBox Next(UiRect& child);

private:
  int Axis() const { return Direction == LayoutDirection::Vertical ? 1 : 0; }
  float CrossStart(const UiBox& own, float length) const;

  UiBox _own;
  float _cursor = 0;
};

} // namespace engine
