/*
 * Keeps a value clamped to 0..1 and writes it into the horizontal anchors of the fill rectangle.
 */
#include "engine/ui/UiSlider.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace engine {

REGISTER_COMPONENT(UiSlider);

void UiSlider::Configure(const Config& cfg) {
  float v = 1;
  // FillRect is read only after this, so this call may find nothing to stretch; OnCreate applies
  // the stored value again.
  if (cfg.Get("Value", v)) SetValue(v);
  cfg.GetRef("FillRect", FillRect);
}

void UiSlider::OnCreate() {
  if (!FillRect) LogError(StaticTypeName, "field 'FillRect' is not set; the bar will not move.");
  Apply();
}

void UiSlider::SetValue(float value) {
  _value = std::isnan(value) ? 0.0f : math::Clamp01(value);
  Apply();
}

void UiSlider::Apply() {
  UiRect* fill = FillRect.Get();
  if (!fill) return;
  fill->AnchorMin.x = 0;
  fill->AnchorMax.x = _value;
}

} // namespace engine
