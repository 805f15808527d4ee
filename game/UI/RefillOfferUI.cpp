/*
 * Runs the GameplayManager's refill from a single button, hooked up once in OnAwake, and then
 * hides the view.
 */
#include "game/UI/RefillOfferUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(RefillOfferUI);

void RefillOfferUI::Configure(const Config& cfg) {
  if (!cfg.Has("_refillButton")) cfg.Error("_refillButton", "is not set");
  cfg.GetRef("_refillButton", _refillButton);
}

void RefillOfferUI::OnAwake() {
  UIViewWrapper::OnAwake();
  if (UiButton* button = _refillButton.Get()) button->AddListener([this] { OnRefillClick(); });
}

void RefillOfferUI::OnRefillClick() {
  // Without a manager the refill is skipped, but the view still hides, so the player is not left
  // with a button that does nothing.
  if (GameplayManager* manager = GameplayManager::Instance()) manager->Refill();
  HideView(false);
}

} // namespace game
