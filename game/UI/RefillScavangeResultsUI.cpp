/*
 * Lists the player's current resources in a fixed set of rows, with the bottle caps they bring,
 * and starts the refill on continue. ShowView calls Fill, which reads the inventory and the
 * GameplayManager at that moment; the rows do not follow later changes while the screen stays
 * open.
 */
#include "game/UI/RefillScavangeResultsUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/Base/UINames.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/UI/RefillResultResourceUI.h"

#include <fmt/format.h>

namespace game {

REGISTER_COMPONENT(RefillScavangeResultsUI);

void RefillScavangeResultsUI::Configure(const Config& cfg) {
  for (const char* key : {"_resources", "_bottleCaps", "_continueButton"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRefs("_resources", _resources);
  cfg.GetRef("_bottleCaps", _bottleCaps);
  cfg.GetRef("_continueButton", _continueButton);
}

void RefillScavangeResultsUI::OnAwake() {
  UIViewWrapper::OnAwake();
  if (UiButton* button = _continueButton.Get()) button->AddListener([this] { OnContinueButton(); });
}

void RefillScavangeResultsUI::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  Fill();
}

void RefillScavangeResultsUI::OnContinueButton() {
  if (GameplayManager* manager = GameplayManager::Instance()) manager->Refill();
  HideView(false);
}

// Searches the scene on first use and again whenever the kept reference is empty. Gives null while
// there is no current world or no inventory is found.
Inventory* RefillScavangeResultsUI::PlayersInventory() {
  if (!_playersInventory)
    if (World* world = World::Current()) _playersInventory = world->GetScene().FindFirst<Inventory>(false);
  return _playersInventory.Get();
}

void RefillScavangeResultsUI::Fill() {
  Inventory* inventory = PlayersInventory();
  // decltype only names the return type and calls nothing through the null pointer. Without an
  // inventory the list is empty, and the loop then hides the rows.
  const auto resources = inventory ? inventory->GetCurrentResources() : decltype(inventory->GetCurrentResources()){};
  for (size_t i = 0; i < _resources.size(); ++i) {
    RefillResultResourceUI* row = _resources[i].Get();
    if (!row) continue;
    // Row i belongs to resource i: with five rows and three resources, rows 3 and 4 are hidden,
    // while resources past the last row are left out. A null entry hides its own row and does not
    // move the later ones up.
    const bool shown = i < resources.size() && resources[i];
    row->Object().SetActive(shown);
    if (shown) row->UpdateResource(resources[i]->Icon, resources[i]->Quantity);
  }
  GameplayManager* manager = GameplayManager::Instance();
  const int caps = manager ? manager->GetCurrentResourcesToBottleCapsCount() : 0;
  if (UiLabel* label = _bottleCaps.Get())
    label->SetText(fmt::format(BottleCapsFormat, UINames::CapsUIFontIcon, caps, UINames::RefillAmmoHealthUIFontIcon));
}

} // namespace game
