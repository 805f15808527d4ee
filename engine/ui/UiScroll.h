#pragma once
#include "engine/core/Handle.h"
#include "engine/ui/UiBox.h"
#include "engine/ui/UiElement.h"

namespace engine {

/// A vertically scrolled view: its own rectangle is the viewport, `Content` (a child) moves
/// inside it. Dragging anywhere on it, also on buttons inside, scrolls; the mouse wheel too.
class UiScroll : public UiElement {
  SCRAPDAYS_COMPONENT(UiScroll)
public:
  /// The moving content; usually a vertical UiRowLayout with FitContent.
  Ref<UiRect> Content;
  /// Draws and hits content only inside the viewport.
  bool Clip = true;
  /// Canvas units moved by one notch of the mouse wheel.
  float WheelStep = 120;

  void Configure(const Config& cfg) override;

  /// 1 shows the top of the content, 0 its bottom.
  float VerticalNormalizedPosition() const { return _position; }
  void SetVerticalNormalizedPosition(float position);
  /// How far the content can move: its height above the viewport's, as of the last layout.
  float ScrollRange() const { return _range; }

  /// Layout pass: places the content for the current position inside `viewport`.
  void PositionContent(const UiBox& viewport);

  bool HandlesDrag() const override { return true; }
  void OnDrag(const UiPointerEvent& e) override;
  void OnScrollWheel(float notches) override;

private:
  float _position = 1;
  float _range = 0;
};

} // namespace engine
