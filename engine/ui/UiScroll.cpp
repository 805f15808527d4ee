/*
 * Turns a position from 0 to 1 into a vertical offset for the content. Drag and wheel divide
 * canvas units by the range that the last PositionContent measured, so they do nothing until a
 * layout has found content taller than the viewport.
 */
#include "engine/ui/UiScroll.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiRowLayout.h"

#include <cmath>

namespace engine {

REGISTER_COMPONENT(UiScroll);

void UiScroll::Configure(const Config& cfg) {
  UiElement::Configure(cfg);
  cfg.GetRef("Content", Content);
  cfg.Get("Clip", Clip);
  cfg.Get("WheelStep", WheelStep);
  float p = 1;
  if (cfg.Get("VerticalNormalizedPosition", p)) SetVerticalNormalizedPosition(p);
}

void UiScroll::SetVerticalNormalizedPosition(float position) {
  _position = std::isnan(position) ? 1.0f : math::Clamp01(position);
}

void UiScroll::PositionContent(const UiBox& viewport) {
  UiRect* content = Content.Get();
  if (!content) return;
  UiRowLayout::FitToContent(*content, viewport, false);
  const UiBox box = content->ComputeRect(viewport);
  _range = std::max(0.0f, box.Height() - viewport.Height());
  // With a viewport 400 high and content 1000 high the range is 600, and position 0.5 puts the
  // content's top 300 above the viewport's. Shorter content has range 0 and stays aligned to the
  // top.
  const float wantedTop = viewport.max.y + (1.0f - _position) * _range;
  content->AnchoredPosition.y += wantedTop - box.max.y;
}

void UiScroll::OnDrag(const UiPointerEvent& e) {
  // The content follows the finger: moving it up reveals what lies below.
  if (_range > 0) SetVerticalNormalizedPosition(_position - e.delta.y / _range);
}

void UiScroll::OnScrollWheel(float notches) {
  if (_range > 0) SetVerticalNormalizedPosition(_position + notches * WheelStep / _range);
}

} // namespace engine
