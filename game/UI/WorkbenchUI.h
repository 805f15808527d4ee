#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/Characters/Inventories/WeaponType.h"
#include "game/UI/UIViewWrapper.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class UiScroll;
} // namespace engine

namespace game {

class Inventory;
class WorkBenchItemHeader;
class WorkBenchItemUI;

/// The workbench screen: every weapon definition in one scrolled list, under one header per
/// weapon type, with unlock, upgrade and equip on each row. It is rebuilt on every show and on
/// every inventory change it hears while enabled. During the workbench stage of the tutorial it
/// points at the upgrade button and keeps the close button away until the melee weapon is upgraded.
class WorkbenchUI : public UIViewWrapper,
                    public EventListener<WeaponInventoryEvent>,
                    public EventListener<ResourcesInventoryEvent> {
  SCRAPDAYS_COMPONENT(WorkbenchUI)
public:
  /// Tutorial stage of the workbench.
  static constexpr int WorkbenchTutorialStage = 3;
  /// Real seconds after a purchase during which another tap buys nothing: a double tap, or two
  /// taps while the rows are rebuilt under the finger by caps flying in, pay once.
  static constexpr double PurchaseGap = 0.2;

  /// The scrolled list that holds headers and rows.
  Ref<UiScroll> _itemsScrollRect;
  /// Pool of rows, children of the list's content; at least one per weapon definition.
  std::vector<Ref<WorkBenchItemUI>> _items;
  /// Pool of headers, children of the same content; at least one per weapon type.
  std::vector<Ref<WorkBenchItemHeader>> _headers;
  /// The close button (its UiButton, on it or below it, runs OnCloseClick).
  Ref<SceneObject> _closeButtonObject;
  /// Pointers at the upgrade button and at the close button during the workbench tutorial.
  Ref<SceneObject> _tutorialUpgradeButtonIndicator;
  Ref<SceneObject> _closeButtonIndicator;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const WeaponInventoryEvent& e) override;
  void OnEvent(const ResourcesInventoryEvent& e) override;

  /// Shows the screen, scrolls the list to its top and fills it.
  void ShowView(bool force) override;
  /// Rebuilds every header and row.
  void UpdateInformation();
  /// Tutorial pointers and close button.
  void UpdateTutorialInformation();
  /// Buys the next level of a weapon for `cost` when the caps allow it.
  void OnUpgradeClick(const std::string& weaponId, int cost);
  /// Unlocks a weapon for its unlock price when the caps allow it.
  void OnUnlockClick(const std::string& weaponId);
  /// Puts the weapon into the slot of its type.
  void Equip(const std::string& weaponId, WeaponType weaponType);
  /// The close button: the gameplay manager hides the screen.
  void OnCloseClick();
  /// "Melee", "Firearm" or "Default".
  static std::string GetWeaponTypeString(WeaponType weaponType);

  /// Rows in use, in list order, as of the last rebuild.
  const std::vector<WorkBenchItemUI*>& ShownRows() const { return _shownRows; }

protected:
  void OnAwake() override;

private:
  Inventory* PlayersInventory();
  /// One purchase per frame and per PurchaseGap of real time.
  bool TakePurchaseTurn();

  Ref<Inventory> _playersInventory;
  std::vector<WorkBenchItemUI*> _shownRows;
  uint64_t _lastPurchaseFrame = UINT64_MAX;
  double _lastPurchaseTime = -1;
  bool _reportedShortPool = false;
};

} // namespace game
