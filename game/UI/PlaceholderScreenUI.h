#pragma once
#include "engine/core/Handle.h"
#include "game/UI/UIViewWrapper.h"

#include <string>

namespace engine {
class UiButton;
class UiLabel;
} // namespace engine

namespace game {

/// What a placeholder's button does.
enum class PlaceholderAction { Hide, HideWorkbench, ShowSettings, HideSettings };

/// Stands in for a screen whose own behaviour comes later (workbench, quest helper, settings and
/// its button, rating, cheats, damage flash, equipped weapons): a title and one button. The button
/// does what the finished screen's close or open button will, so the game flow is never stuck.
class PlaceholderScreenUI : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(PlaceholderScreenUI)
public:
  /// Text of the title label.
  std::string Title;
  /// The title label; optional.
  Ref<UiLabel> _title;
  /// The button; optional.
  Ref<UiButton> _button;
  /// "Hide" (default), "HideWorkbench", "ShowSettings" or "HideSettings".
  PlaceholderAction Action = PlaceholderAction::Hide;
  /// Shows only when its object was active when the scene was built (the cheats screen's rule).
  bool ShowOnlyIfActive = false;

  void Configure(const Config& cfg) override;
  void ShowView(bool force) override;
  /// Runs the configured action.
  void OnButton();

protected:
  void OnAwake() override;

private:
  bool _activeAtStart = true;
};

} // namespace game
