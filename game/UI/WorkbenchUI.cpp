/*
 * Lays out the weapon list from fixed pools of headers and rows, and carries out the purchases
 * their buttons ask for. Each rebuild reads weapons, equipped state and caps from the inventory
 * and unlocks from the player record, so the widgets can be refilled from scratch whenever an
 * event arrives. Upgrades and unlocks check the price first, then take a shared purchase turn,
 * then spend the caps and change the record. An upgrade refreshes the list directly, while an
 * unlock does so through the event it raises.
 */
#include "game/UI/WorkbenchUI.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiScroll.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/WorkBenchItemHeader.h"
#include "game/UI/WorkBenchItemUI.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(WorkbenchUI);

namespace {
void SetShown(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
} // namespace

void WorkbenchUI::Configure(const Config& cfg) {
  // These four keys are reported when absent. The two tutorial pointers read below are optional,
  // which works because SetShown ignores a null object.
  for (const char* key : {"_itemsScrollRect", "_items", "_headers", "_closeButtonObject"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_itemsScrollRect", _itemsScrollRect);
  cfg.GetRefs("_items", _items);
  cfg.GetRefs("_headers", _headers);
  cfg.GetRef("_closeButtonObject", _closeButtonObject);
  cfg.GetRef("_tutorialUpgradeButtonIndicator", _tutorialUpgradeButtonIndicator);
  cfg.GetRef("_closeButtonIndicator", _closeButtonIndicator);
}

void WorkbenchUI::OnAwake() {
  UIViewWrapper::OnAwake();
  _shownRows.reserve(_items.size());
  if (SceneObject* close = _closeButtonObject.Get())
    if (UiButton* button = close->GetInChildren<UiButton>(true)) button->AddListener([this] { OnCloseClick(); });
}

void WorkbenchUI::OnEnable() {
  EventBus<WeaponInventoryEvent>::Add(this);
  EventBus<ResourcesInventoryEvent>::Add(this);
}

void WorkbenchUI::OnDisable() {
  EventBus<WeaponInventoryEvent>::Remove(this);
  EventBus<ResourcesInventoryEvent>::Remove(this);
}

// This is the path by which OnUnlockClick refreshes the list, since it makes no rebuild call of
// its own.
void WorkbenchUI::OnEvent(const WeaponInventoryEvent& e) {
  if (e.InventoryEventType == WeaponInventoryEventType::Updated ||
      e.InventoryEventType == WeaponInventoryEventType::WeaponUnlocked)
    UpdateInformation();
}

void WorkbenchUI::OnEvent(const ResourcesInventoryEvent& e) {
  if (e.InventoryEventType == ResourcesInventoryEventType::BottleCapsChanged) UpdateInformation();
}

// The base call does nothing when the screen is already shown, but the scroll reset and both
// refreshes still run.
void WorkbenchUI::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  if (UiScroll* scroll = _itemsScrollRect.Get()) scroll->SetVerticalNormalizedPosition(1);
  UpdateInformation();
  UpdateTutorialInformation();
}

Inventory* WorkbenchUI::PlayersInventory() {
  if (!_playersInventory)
    if (World* world = World::Current()) _playersInventory = world->GetScene().FindFirst<Inventory>(false);
  return _playersInventory.Get();
}

void WorkbenchUI::UpdateInformation() {
  Inventory* inventory = PlayersInventory();
  if (!inventory) return;
  auto weapons = inventory->GetAllAvailableWeapons();
  // The stable sort keeps weapons with equal order values in the sequence the inventory returned
  // them.
  std::stable_sort(weapons.begin(), weapons.end(),
                   [](const auto& a, const auto& b) { return a->WorkbanchListOrder < b->WorkbanchListOrder; });
  const auto equipped = inventory->GetEquippedWeapons();
  const int caps = inventory->CurrentBottleCaps();
  const auto& unlocked = PlayerData::Instance().UnclockedWeapons;

  // Everything in the pools is switched off first, so widgets left over from a longer earlier list
  // do not stay visible.
  for (auto& row : _items)
    if (WorkBenchItemUI* r = row.Get()) r->Object().SetActive(false);
  for (auto& header : _headers)
    if (WorkBenchItemHeader* h = header.Get()) h->Object().SetActive(false);
  _shownRows.clear();

  // Groups in the order of their first weapon; inside a group the sorted order holds.
  std::vector<WeaponType> types;
  for (const auto& w : weapons)
    if (std::find(types.begin(), types.end(), w->WeaponType) == types.end()) types.push_back(w->WeaponType);

  // `place` is the sibling index of the current group's header and `rowIndex` the next unused pool
  // row, which runs on across groups. With groups of 3 and 2 weapons, the first header sits at 0
  // with rows at 1 to 3, then `place` grows by 3 + 1, so the second header sits at 4 with rows at
  // 5 and 6.
  size_t place = 0;
  size_t rowIndex = 0;
  bool shortPool = false;
  for (size_t g = 0; g < types.size(); ++g) {
    WorkBenchItemHeader* header = g < _headers.size() ? _headers[g].Get() : nullptr;
    if (!header) {
      shortPool = true;
      continue;
    }
    header->Object().SetSiblingIndex(place);
    header->Object().SetActive(true);
    header->UpdateHeaderInformation(GetWeaponTypeString(types[g]), static_cast<int>(g));
    size_t inGroup = 0;
    for (const auto& w : weapons) {
      if (w->WeaponType != types[g]) continue;
      WorkBenchItemUI* row = rowIndex < _items.size() ? _items[rowIndex].Get() : nullptr;
      if (!row) {
        shortPool = true;
        break;
      }
      row->Object().SetSiblingIndex(place + 1 + inGroup);
      // Entries of the equipped list may be null, so each is tested before its id is compared.
      const bool isEquipped =
          std::any_of(equipped.begin(), equipped.end(), [&](const auto& e) { return e && e->WeaponId == w->WeaponId; });
      const bool isUnlocked = std::find(unlocked.begin(), unlocked.end(), w->WeaponId) != unlocked.end();
      row->Object().SetActive(true);
      row->UpdateWeaponInfo(w, isEquipped, isUnlocked, caps);
      _shownRows.push_back(row);
      ++inGroup;
      ++rowIndex;
    }
    place += inGroup + 1;
  }
  // Rebuilds follow every caps change, so the flag limits this error to once per component.
  if (shortPool && !_reportedShortPool) {
    _reportedShortPool = true;
    Log::Error("WorkbenchUI on '{0}': {1} rows and {2} headers are too few for {3} weapons of {4} types; the rest "
               "is left out of the list.",
               Object().Path(), _items.size(), _headers.size(), weapons.size(), types.size());
  }
}

void WorkbenchUI::UpdateTutorialInformation() {
  PlayerData& record = PlayerData::Instance();
  if (record.TutorialStage != WorkbenchTutorialStage) {
    SetShown(_closeButtonIndicator.Get(), false);
    SetShown(_tutorialUpgradeButtonIndicator.Get(), false);
    return;
  }
  Inventory* inventory = PlayersInventory();
  const auto melee = inventory ? inventory->GetEquippedWeaponByType(WeaponType::Melee) : nullptr;
  // Without a melee weapon there is nothing to upgrade, and without the caps for its next level
  // nothing can be bought: the way out must stay open, or the screen would never let go.
  const int level = melee ? record.GetWeaponInfo(melee->WeaponId).Level : 0;
  // The order of the tests matters: a non-null `melee` implies a non-null `inventory`, and the
  // last level is ruled out before a cost is asked for.
  const bool affordable = melee && !melee->IsLastLevel(level) && melee->GetCostByLevel(level) <= inventory->CurrentBottleCaps();
  // True also when no upgrade is possible. At level 1 with a cost of 50, 40 caps give true and
  // show the close button; 60 caps give false and point at the upgrade button instead.
  const bool upgraded = !melee || level > 1 || !affordable;
  SetShown(_tutorialUpgradeButtonIndicator.Get(), !upgraded);
  SetShown(_closeButtonIndicator.Get(), upgraded);
  SetShown(_closeButtonObject.Get(), upgraded);
}

// A successful call uses up the turn, so callers make it their last check before spending. A
// refused tap leaves the stored time alone and does not lengthen the wait: after a purchase at
// 10.0 s, a tap at 10.15 is refused and one at 10.25 passes.
bool WorkbenchUI::TakePurchaseTurn() {
  const uint64_t frame = Time::FrameCount();
  const double now = Time::Unscaled();
  if (frame == _lastPurchaseFrame) return false;
  if (_lastPurchaseTime >= 0 && now - _lastPurchaseTime < PurchaseGap) return false;
  _lastPurchaseFrame = frame;
  _lastPurchaseTime = now;
  return true;
}

void WorkbenchUI::OnUpgradeClick(const std::string& weaponId, int cost) {
  Inventory* inventory = PlayersInventory();
  // A negative cost is refused because negating it below would add caps. Zero is allowed.
  if (!inventory || inventory->CurrentBottleCaps() < cost || cost < 0) return;
  if (!TakePurchaseTurn()) return;
  inventory->AddBottleCaps(-cost);
  PlayerData& record = PlayerData::Instance();
  const int level = record.UpgradeWeapon(weaponId);
  AnalyticsEvents::SendUpgradeEvent(record.Day, weaponId, level, cost);
  // Runs after the level has been raised, so the row is filled from the new level; a rebuild set
  // off by the caps change alone would come too early for that.
  UpdateInformation();
  UpdateTutorialInformation();
}

void WorkbenchUI::OnUnlockClick(const std::string& weaponId) {
  Inventory* inventory = PlayersInventory();
  if (!inventory) return;
  const auto weapons = inventory->GetAllAvailableWeapons();
  const auto it = std::find_if(weapons.begin(), weapons.end(), [&](const auto& w) { return w->WeaponId == weaponId; });
  if (it == weapons.end()) return;
  // The price comes from the weapon's definition, not from the row that was tapped.
  const int price = (*it)->UnlockCost;
  if (inventory->CurrentBottleCaps() < price) return;
  PlayerData& record = PlayerData::Instance();
  // Already unlocked (a second tap after the row was rebuilt): nothing to buy.
  if (std::find(record.UnclockedWeapons.begin(), record.UnclockedWeapons.end(), weaponId) !=
      record.UnclockedWeapons.end())
    return;
  if (!TakePurchaseTurn()) return;
  inventory->AddBottleCaps(-price);
  record.AddUnlockedWeapons(weaponId);
  AnalyticsEvents::SendUnlockWeaponEvent(record.Day, weaponId, price);
  // Must follow AddUnlockedWeapons: the listener rebuilds from the record's unlocked list and
  // would otherwise still draw the weapon as locked.
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::WeaponUnlocked, nullptr);
}

void WorkbenchUI::Equip(const std::string& weaponId, WeaponType weaponType) {
  if (Inventory* inventory = PlayersInventory()) inventory->EquipWeapon(weaponId, weaponType);
}

void WorkbenchUI::OnCloseClick() {
  if (GameplayManager* manager = GameplayManager::Instance()) manager->HideWorkbenchUi();
}

std::string WorkbenchUI::GetWeaponTypeString(WeaponType weaponType) {
  switch (weaponType) {
  case WeaponType::Melee:
    return "Melee";
  case WeaponType::LightShooting:
    return "Firearm";
  }
  // Types without a case share this text, yet each still gets its own header, because grouping
  // compares the type and not the string.
  return "Default";
}

} // namespace game
