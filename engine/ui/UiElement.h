#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiPointerEvent.h"

namespace engine {

class UiDrawContext;
class UiRect;

/// Base of the UI components that draw or take pointers. Needs a UiRect on its object.
/// Pointer hits land on the topmost raycast target; the event then goes to the first element
/// that handles pointers on that object or its parents.
class UiElement : public Component {
public:
  /// Whether a pointer over this element's rectangle stops here.
  bool RaycastTarget = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;

  /// Draws the element into the canvas being rendered (rectangles are laid out already).
  virtual void Draw(UiDrawContext&) {}
  /// Takes presses and clicks (buttons, the joystick).
  virtual bool HandlesPointer() const { return false; }
  /// Takes drags; a drag that starts on a plain handler inside it is handed over.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(const UiPointerEvent&) {}
  virtual void OnPointerUp(const UiPointerEvent&) {}
  /// Down and up on the same handler, without a drag in between.
  virtual void OnPointerClick(const UiPointerEvent&) {}
  virtual void OnDrag(const UiPointerEvent&) {}
  /// The press will not end in a click (a drag took it over, or the pointer was cancelled).
  virtual void OnPointerCancel() {}
  virtual void OnScrollWheel(float) {}

  /// Colour factor that a button puts on its target graphic (pressed, disabled).
  Vec4 StateTint{1};

  /// The element's rectangle (on the same object), or null.
  UiRect* Rect() const;
  /// False when a UiGroup on this object or a parent is not interactable.
  bool GroupsInteractable() const;

private:
  mutable Ref<UiRect> _rect;
};

} // namespace engine
