/*
 * Registers itself with ToastUtility and shows each message until a deadline: Show sets the text
 * and _hideAt, and Update hides the view once real time reaches it.
 */
#include "game/UI/ToastView.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiLabel.h"
#include "game/UI/ToastUtility.h"

namespace game {

REGISTER_COMPONENT(ToastView);

void ToastView::Configure(const Config& cfg) {
  if (!cfg.Has("_label")) cfg.Error("_label", "is not set");
  cfg.GetRef("_label", _label);
  cfg.Get("_showSeconds", _showSeconds);
}

void ToastView::OnAwake() {
  UIViewWrapper::OnAwake();
  ToastUtility::SetShower([this](const std::string& message) { Show(message); });
}

// The registered function holds `this`, so a toast after destruction would call into a dead object
// if it stayed set.
void ToastView::OnDestroy() { ToastUtility::SetShower(nullptr); }

void ToastView::Show(const std::string& message) {
  if (UiLabel* label = _label.Get()) label->SetText(message);
  // A message that arrives while another is up replaces it and restarts the wait: at 10 s with 2 s
  // to show, hiding moves to 12 s.
  _hideAt = Time::Unscaled() + _showSeconds;
  ShowView(false);
}

void ToastView::Update() {
  if (_shown && Time::Unscaled() >= _hideAt) HideView(false);
}

} // namespace game
