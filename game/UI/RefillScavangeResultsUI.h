#pragma once
#include "engine/core/Handle.h"
#include "game/UI/UIViewWrapper.h"

#include <vector>

namespace engine {
class UiButton;
class UiLabel;
} // namespace engine

namespace game {

class Inventory;
class RefillResultResourceUI;

/// The refill offer: what the player scavenged and the bottle caps it brings. Its continue button
/// starts the refill.
class RefillScavangeResultsUI : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(RefillScavangeResultsUI)
public:
  /// The caps line: the caps icon and amount, then in white a plus and the full health-and-ammo icon.
  static constexpr const char* BottleCapsFormat = "<sprite name=\"{0}\">{1} <color=white>+ <sprite name=\"{2}\">";

  /// One row per resource that can be shown, in display order.
  std::vector<Ref<RefillResultResourceUI>> _resources;
  /// The rich-text caps line.
  Ref<UiLabel> _bottleCaps;
  /// The continue button (runs OnContinueButton).
  Ref<UiButton> _continueButton;

  void Configure(const Config& cfg) override;
  /// Shows the screen and fills it, also when it was shown already.
  void ShowView(bool force) override;
  /// Starts the refill and hides the screen.
  void OnContinueButton();

protected:
  void OnAwake() override;

private:
  void Fill();
  Inventory* PlayersInventory();

  Ref<Inventory> _playersInventory;
};

} // namespace game
