#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace game {

/// A test control: raises "Refill" (ammunition, health, events, spawn areas) without advancing the
/// day or converting resources. Clicks of the UiButton on the same object run it.
class RefillButton : public Component {
  SCRAPDAYS_COMPONENT(RefillButton)
public:
  void OnCreate() override;
  void OnButtonClick();
};

} // namespace game
