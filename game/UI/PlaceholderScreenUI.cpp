#include "game/UI/PlaceholderScreenUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiLabel.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(PlaceholderScreenUI);

namespace {
// Names must match exactly, case included. On failure `out` is left alone, so Configure keeps the
// default Hide.
bool ParseAction(const std::string& name, PlaceholderAction& out) {
  static constexpr std::pair<const char*, PlaceholderAction> names[] = {
      {"Hide", PlaceholderAction::Hide},
      {"HideWorkbench", PlaceholderAction::HideWorkbench},
      {"ShowSettings", PlaceholderAction::ShowSettings},
      {"HideSettings", PlaceholderAction::HideSettings}};
  for (const auto& [text, action] : names)
    if (name == text) {
      out = action;
      return true;
    }
  return false;
}
} // namespace

void PlaceholderScreenUI::Configure(const Config& cfg) {
  cfg.Get("Title", Title);
  cfg.GetRef("_title", _title);
  cfg.GetRef("_button", _button);
  cfg.Get("ShowOnlyIfActive", ShowOnlyIfActive);
  std::string action;
  if (cfg.Get("Action", action) && !ParseAction(action, Action))
    cfg.Error("Action", "'" + action + "' is not Hide, HideWorkbench, ShowSettings or HideSettings; using Hide");
}

void PlaceholderScreenUI::OnAwake() {
  // Read before the base OnAwake, so that nothing done there to the object can change the recorded
  // state.
  _activeAtStart = Object().ActiveSelf();
  UIViewWrapper::OnAwake();
  if (UiLabel* label = _title.Get(); label && !Title.empty()) label->SetText(Title);
  if (UiButton* button = _button.Get()) button->AddListener([this] { OnButton(); });
}

void PlaceholderScreenUI::ShowView(bool force) {
  // Returns ahead of the base call, so even a forced show cannot bring up a screen that started
  // inactive.
  if (ShowOnlyIfActive && !_activeAtStart) return;
  UIViewWrapper::ShowView(force);
}

void PlaceholderScreenUI::OnButton() {
  GameplayManager* manager = GameplayManager::Instance();
  switch (Action) {
  case PlaceholderAction::Hide:
    HideView(false);
    break;
  case PlaceholderAction::HideWorkbench:
    if (manager) manager->HideWorkbenchUi();
    break;
  case PlaceholderAction::ShowSettings:
    if (manager) manager->ShowSettings();
    break;
  case PlaceholderAction::HideSettings:
    if (manager) manager->HideSettings();
    break;
  }
}

} // namespace game
