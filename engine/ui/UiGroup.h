#pragma once
#include "engine/scene/Component.h"

namespace engine {

/// Fades and gates a whole subtree of the UI.
class UiGroup : public Component {
  SCRAPDAYS_COMPONENT(UiGroup)
public:
  /// Opacity multiplied into everything drawn below this object, 0..1.
  float Alpha = 1;
  /// Buttons below this object react to taps only while true.
  bool Interactable = true;
  /// When false, pointers pass through this subtree to whatever lies beneath.
  bool BlocksRaycasts = true;

  void Configure(const Config& cfg) override;
};

} // namespace engine
