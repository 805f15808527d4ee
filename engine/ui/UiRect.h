#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiBox.h"

#include <cstddef>
#include <vector>

namespace engine {

class AnimatedView;
class UiCanvas;
class UiElement;
class UiGroup;
class UiRowLayout;
class UiScroll;

/// The rectangle of a UI object, placed inside its parent's rectangle (the nearest parent with a
/// UiRect, else the canvas). Canvas units, y up. Children are drawn after their parent, in
/// sibling order, so a later sibling is on top.
class UiRect : public Component {
  SCRAPDAYS_COMPONENT(UiRect)
public:
  /// Lower-left anchor as a fraction of the parent rectangle; default its centre.
  Vec2 AnchorMin{0.5f};
  /// Upper-right anchor; equal to AnchorMin for a rectangle of fixed size.
  Vec2 AnchorMax{0.5f};
  /// The point of this rectangle that AnchoredPosition places, as a fraction of its size.
  Vec2 Pivot{0.5f};
  /// Offset of the pivot from the anchors' reference point, canvas units.
  Vec2 AnchoredPosition{0};
  /// Size added to the span between the anchors, canvas units (the whole size when they meet).
  Vec2 SizeDelta{100};
  /// Placed against the whole screen instead of the safe area (full-screen backdrops).
  bool IgnoreSafeArea = false;

  void Configure(const Config& cfg) override;

  /// Rectangle this would get inside `parent`, with the current ViewOffset (no row layouts).
  UiBox ComputeRect(const UiBox& parent) const;
  /// The rectangle found by the canvas's last layout pass.
  const UiBox& Rect() const { return _rect; }
  /// The parent rectangle used by the last layout pass.
  const UiBox& ParentRect() const { return _parentRect; }
  /// Canvas position of the pivot as of the last layout pass.
  Vec2 PivotPosition() const { return _rect.At(Pivot); }
  /// Moves AnchoredPosition so that the pivot lands on a canvas point (parent as last laid out).
  void SetPivotPosition(Vec2 canvasPoint);
  /// Moves the object under `parent` and keeps where it is on the canvas.
  void SetParentKeepingPlacement(SceneObject* parent);
  /// Moves the object to place `index` among its siblings (clamped), changing its draw order.
  void SetSiblingIndex(size_t index);
  size_t SiblingIndex() const;
  /// The canvas this rectangle belongs to, or null.
  UiCanvas* Canvas() const;

  /// Offset added by a show/hide animation, on top of the configured placement.
  Vec2 ViewOffset{0};

  /// Layout pass: stores the rectangle the canvas found for this object.
  void SetLayoutRect(const UiBox& rect, const UiBox& parent) {
    _rect = rect;
    _parentRect = parent;
  }

  /// UI parts on the same object, found once and refreshed when components come or go.
  struct Parts {
    UiGroup* group = nullptr;
    AnimatedView* view = nullptr;
    UiRowLayout* row = nullptr;
    UiScroll* scroll = nullptr;
    std::vector<UiElement*> elements;
  };
  const Parts& GetParts();

private:
  void RefreshParts();

  UiBox _rect;
  UiBox _parentRect;
  Parts _parts;
  std::vector<Ref<Component>> _partRefs;
  size_t _componentCount = static_cast<size_t>(-1);
};

} // namespace engine
