#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class UiRect;

/// A bar showing a value from 0 to 1 by stretching its fill rectangle from the left edge:
/// the fill's horizontal anchors become 0 and the value (give it SizeDelta.x 0).
/// It shows a value; it takes no input.
class UiSlider : public Component {
  SCRAPDAYS_COMPONENT(UiSlider)
public:
  /// The rectangle that grows with the value, inside the slider.
  Ref<UiRect> FillRect;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  float Value() const { return _value; }
  /// Clamped to 0..1; not-a-number reads as 0.
  void SetValue(float value);

private:
  void Apply();
  float _value = 1;
};

} // namespace engine
