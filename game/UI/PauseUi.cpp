/*
 * Connects the pause overlay's buttons on awake and passes their clicks to the gameplay manager;
 * when there is no manager, resume just hides the view.
 */
#include "game/UI/PauseUi.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(PauseUi);

void PauseUi::Configure(const Config& cfg) {
  if (!cfg.Has("_resumeButton")) cfg.Error("_resumeButton", "is not set");
  cfg.GetRef("_resumeButton", _resumeButton);
  cfg.GetRef("_settingsButton", _settingsButton);
}

void PauseUi::OnAwake() {
  UIViewWrapper::OnAwake();
  if (UiButton* b = _resumeButton.Get()) b->AddListener([this] { OnResumeClick(); });
  if (UiButton* b = _settingsButton.Get()) b->AddListener([this] { OnSettingsClick(); });
}

void PauseUi::OnResumeClick() {
  if (GameplayManager* manager = GameplayManager::Instance())
    manager->HidePauseMenu();
  else
    HideView(false);
}

void PauseUi::OnSettingsClick() {
  // Hides only the overlay and does not call HidePauseMenu, because play is to resume when the
  // settings close, not when they open.
  HideView(false);
  if (GameplayManager* manager = GameplayManager::Instance()) manager->ShowSettings();
}

} // namespace game
