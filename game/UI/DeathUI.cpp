/*
 * Links the continue button to the gameplay manager: a click confirms the death there first and
 * then hides the screen, which also happens when there is no manager. A missing button setting is
 * reported during configuration.
 */
#include "game/UI/DeathUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(DeathUI);

void DeathUI::Configure(const Config& cfg) {
  if (!cfg.Has("_continueButton")) cfg.Error("_continueButton", "is not set");
  cfg.GetRef("_continueButton", _continueButton);
}

void DeathUI::OnAwake() {
  UIViewWrapper::OnAwake();
  if (UiButton* button = _continueButton.Get()) button->AddListener([this] { OnContinueClick(); });
}

void DeathUI::OnContinueClick() {
  if (GameplayManager* manager = GameplayManager::Instance()) manager->OnDeathConfirm();
  HideView(false);
}

} // namespace game
