/*
 * Connects the cheat buttons to their actions and decides, once on waking, whether the screen may
 * be shown. The forced flag is shared by the whole process and must be set before the screen
 * wakes, as later changes do not reach `_canShowView`. Resetting only raises a game event, while
 * caps are added directly to the scene's inventory.
 */
#include "game/UI/CheatsUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/UI/ToastUtility.h"

namespace game {

REGISTER_COMPONENT(CheatsUI);

namespace {
// A static inside the function is built on first use, so the flag is ready however early it is
// set.
bool& Forced() {
  static bool forced = false;
  return forced;
}
constexpr int TapsToFlip = 3;
} // namespace

void CheatsUI::SetForcedOn(bool on) { Forced() = on; }
bool CheatsUI::ForcedOn() { return Forced(); }

void CheatsUI::Configure(const Config& cfg) {
  cfg.GetRef("_mainCanvas", _mainCanvas);
  cfg.GetRef("_clearButton", _clearButton);
  cfg.GetRef("_addGoldButton", _addGoldButton);
  cfg.GetRef("_tapArea", _tapArea);
}

void CheatsUI::OnAwake() {
  UIViewWrapper::OnAwake();
  _canShowView = Object().ActiveSelf() || ForcedOn();
  auto bind = [](const Ref<UiButton>& button, std::function<void()> fn) {
    if (UiButton* b = button.Get()) b->AddListener(std::move(fn));
  };
  bind(_clearButton, [this] { ClearData(); });
  bind(_addGoldButton, [this] { Add1000Gold(); });
  bind(_tapArea, [this] { OnTap(); });
}

void CheatsUI::ShowView(bool force) {
  if (!_canShowView) return;
  UIViewWrapper::ShowView(force);
}

void CheatsUI::OnTap() {
  _counter += 1;
  if (_counter < TapsToFlip) return;
  _counter = 0;
  // A group at 0.5 counts as hidden and goes to 1; only one above 0.99 goes to 0.
  if (UiGroup* group = _mainCanvas.Get()) group->Alpha = group->Alpha > 0.99f ? 0.0f : 1.0f;
}

void CheatsUI::ClearData() {
  GameEvent::Trigger("ResetSaves");
  ToastUtility::ShowToastMessage("Saves reset");
}

void CheatsUI::Add1000Gold() {
  World* world = World::Current();
  if (Inventory* inventory = world ? world->GetScene().FindFirst<Inventory>(false) : nullptr) {
    inventory->AddBottleCaps(1000);
    ToastUtility::ShowToastMessage("+1000 caps");
  }
}

} // namespace game
