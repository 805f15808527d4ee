#pragma once
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

namespace game {

/// The HUD's settings button: opens the settings screen (which pauses the game). The UiButton on
/// the same object runs OnSettingsButtonClick.
class SettingsButtonUi : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(SettingsButtonUi)
public:
  void OnSettingsButtonClick();

protected:
  void OnAwake() override;
};

} // namespace game
