/*
 * Walks a canvas's object tree recursively in three separate passes that share their results
 * through UiRect. Layout goes from parents to children and stores a rectangle in each active
 * UiRect it reaches; drawing and hit testing only read those rectangles, so a layout has to come
 * first and they show the tree as it last left it. An inactive object ends the walk for its whole
 * subtree. An object without a UiRect is passed through, its children treated as if they hung from
 * the parent above.
 */
#include "engine/ui/UiTree.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/AnimatedView.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiElement.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRowLayout.h"
#include "engine/ui/UiScroll.h"

namespace engine {

namespace {
struct LayoutPass {
  UiBox screen;
  Vec2 canvasSize;

  // `placed` is the rectangle a parent's row layout chose for this object, if any.
  void Object(SceneObject& o, const UiBox& parent, const UiBox* placed) {
    if (!o.ActiveSelf()) return;
    UiRect* r = o.Get<UiRect>();
    if (!r) {
      Children(o, parent);
      return;
    }
    const UiRect::Parts& parts = r->GetParts();
    const UiBox p = r->IgnoreSafeArea ? screen : parent;
    // Fitting may resize the rectangle, so it comes before the box is computed.
    UiRowLayout::FitToContent(*r, p, placed != nullptr);
    // Set before ComputeRect, which reads it; a box chosen by a row has the offset added by hand
    // instead.
    r->ViewOffset = parts.view ? parts.view->Offset(canvasSize) : Vec2(0);
    UiBox box = placed ? UiBox{placed->min + r->ViewOffset, placed->max + r->ViewOffset} : r->ComputeRect(p);
    r->SetLayoutRect(box, p);
    // The content is a child, so it has to be positioned before the walk goes down to it.
    if (parts.scroll && parts.scroll->Enabled()) parts.scroll->PositionContent(box);
    if (parts.row && parts.row->Enabled())
      Row(o, *parts.row, box);
    else
      Children(o, box);
  }

  void Children(SceneObject& o, const UiBox& box) {
    for (size_t i = 0; i < o.ChildCount(); ++i) Object(*o.Child(i), box, nullptr);
  }

  void Row(SceneObject& o, UiRowLayout& row, const UiBox& box) {
    row.Begin(box);
    for (size_t i = 0; i < o.ChildCount(); ++i) {
      SceneObject& child = *o.Child(i);
      // Inactive children and those without a UiRect take no slot, so they leave no gap in the
      // row.
      UiRect* cr = child.ActiveSelf() ? child.Get<UiRect>() : nullptr;
      if (!cr) {
        Object(child, box, nullptr);
        continue;
      }
      const UiBox placed = row.Next(*cr);
      Object(child, box, &placed);
    }
  }
};

struct DrawPass {
  UiDrawContext& ctx;

  void Object(SceneObject& o, float alpha) {
    if (!o.ActiveSelf()) return;
    UiRect* r = o.Get<UiRect>();
    if (!r) {
      Children(o, alpha);
      return;
    }
    const UiRect::Parts& parts = r->GetParts();
    // Alphas multiply down the tree: a group at 0.5 inside another at 0.5 draws at 0.25. The
    // parameter is a copy, so siblings are unaffected.
    if (parts.group && parts.group->Enabled()) alpha *= parts.group->Alpha;
    if (parts.view) alpha *= parts.view->Alpha();
    if (alpha <= 0.001f) return;
    // Children overwrite the context's alpha with their own, so this object's elements are drawn
    // before descending.
    ctx.SetAlpha(alpha);
    for (UiElement* e : parts.elements)
      if (e->IsActiveAndEnabled()) e->Draw(ctx);
    const bool clip = parts.scroll && parts.scroll->IsActiveAndEnabled() && parts.scroll->Clip;
    if (clip) ctx.PushClip(r->Rect());
    Children(o, alpha);
    if (clip) ctx.PopClip();
  }

  void Children(SceneObject& o, float alpha) {
    for (size_t i = 0; i < o.ChildCount(); ++i) Object(*o.Child(i), alpha);
  }
};

struct HitPass {
  Vec2 point;

  // Children first, last sibling first: the first hit found is the topmost.
  UiElement* Object(SceneObject& o) {
    if (!o.ActiveSelf()) return nullptr;
    UiRect* r = o.Get<UiRect>();
    if (!r) return Children(o);
    const UiRect::Parts& parts = r->GetParts();
    if (parts.group && parts.group->Enabled() && !parts.group->BlocksRaycasts) return nullptr;
    // A view on its way out takes no more taps, nor one still waiting to come in.
    if (parts.view && parts.view->IsActiveAndEnabled() && (!parts.view->IsShown() || parts.view->Waiting()))
      return nullptr;
    const bool inside = r->Rect().Contains(point);
    const bool clips = parts.scroll && parts.scroll->IsActiveAndEnabled() && parts.scroll->Clip;
    // Without clipping, children that stick out of this rectangle can still be hit.
    if (!clips || inside)
      if (UiElement* hit = Children(o)) return hit;
    if (!inside) return nullptr;
    // Elements are drawn first to last, so the last one is on top and is asked first.
    for (size_t i = parts.elements.size(); i-- > 0;) {
      UiElement* e = parts.elements[i];
      if (e->IsActiveAndEnabled() && e->RaycastTarget) return e;
    }
    return nullptr;
  }

  UiElement* Children(SceneObject& o) {
    for (size_t i = o.ChildCount(); i-- > 0;)
      if (UiElement* hit = Object(*o.Child(i))) return hit;
    return nullptr;
  }
};
} // namespace

void UiTree::Layout(UiCanvas& canvas) {
  LayoutPass pass{canvas.ScreenBounds(), canvas.Bounds().Size()};
  const UiBox bounds = canvas.Bounds();
  // The canvas's own rectangle, if it has one, is the whole safe area.
  pass.Object(canvas.Object(), bounds, &bounds);
}

void UiTree::Draw(UiCanvas& canvas, UiDrawContext& ctx) { DrawPass{ctx}.Object(canvas.Object(), 1.0f); }

UiElement* UiTree::HitTest(UiCanvas& canvas, Vec2 point) { return HitPass{point}.Object(canvas.Object()); }

} // namespace engine
