/*
 * Passes a click of the object's own button on to the GameplayManager, which opens the settings
 * screen; without a button or a manager nothing happens.
 */
#include "game/UI/SettingsButtonUi.h"

#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(SettingsButtonUi);

void SettingsButtonUi::OnAwake() {
  UIViewWrapper::OnAwake();
  if (UiButton* button = Get<UiButton>()) button->AddListener([this] { OnSettingsButtonClick(); });
}

void SettingsButtonUi::OnSettingsButtonClick() {
  if (GameplayManager* manager = GameplayManager::Instance()) manager->ShowSettings();
}

} // namespace game
