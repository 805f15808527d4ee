/*
 * Turns one weapon definition into a row of labels and buttons, and turns taps on those buttons
 * into calls on the workbench above it. The workbench calls UpdateWeaponInfo, which stores the
 * weapon and its equipped flag and then takes the locked or the unlocked fill. The click handlers
 * read what that fill stored and leave the buying and equipping to the workbench. Configure has to
 * run before OnCreate, because a button that is not bound by then gets no listener.
 */
#include "game/UI/WorkBenchItemUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "game/Base/UINames.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Players/PlayerData.h"
#include "game/UI/WorkbenchUI.h"

#include <fmt/format.h>

namespace game {

REGISTER_COMPONENT(WorkBenchItemUI);

namespace {
void SetShown(Component* c, bool shown) {
  // Null is skipped here and in the helpers below, so a row with an unbound part still fills the
  // others.
  if (c) c->Object().SetActive(shown);
}
void SetShown(SceneObject* o, bool shown) {
  if (o) o->SetActive(shown);
}
void SetText(UiLabel* label, const std::string& text) {
  if (label) label->SetText(text);
}
void SetInteractable(UiButton* button, bool interactable) {
  if (button) button->Interactable = interactable;
}
} // namespace

void WorkBenchItemUI::Configure(const Config& cfg) {
  // The three equipped markers are missing from this list on purpose: they are optional, and
  // ShowEquipped passes over those that are unset.
  for (const char* key :
       {"_itemIcon", "_itemName", "_itemLevel", "_itemDamage", "_itemCap", "_itemNextLevelCost", "_itemUnlockCost",
        "_unlockButton", "_upgradeButton", "_iconButton", "_unlockButtonLockObject", "_upgradeButtonLockObject"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_itemIcon", _itemIcon);
  cfg.GetRef("_itemName", _itemName);
  cfg.GetRef("_itemLevel", _itemLevel);
  cfg.GetRef("_itemDamage", _itemDamage);
  cfg.GetRef("_itemCap", _itemCap);
  cfg.GetRef("_itemNextLevelCost", _itemNextLevelCost);
  cfg.GetRef("_itemUnlockCost", _itemUnlockCost);
  cfg.GetRef("_equippedBackground", _equippedBackground);
  cfg.GetRef("_equippedLabel", _equippedLabel);
  cfg.GetRef("_equippedWeaponBackground", _equippedWeaponBackground);
  cfg.GetRef("_unlockButton", _unlockButton);
  cfg.GetRef("_upgradeButton", _upgradeButton);
  cfg.GetRef("_iconButton", _iconButton);
  cfg.GetRef("_unlockButtonLockObject", _unlockButtonLockObject);
  cfg.GetRef("_upgradeButtonLockObject", _upgradeButtonLockObject);
}

void WorkBenchItemUI::OnCreate() {
  // The row finds its screen through its parents; without a WorkbenchUI above it, taps do nothing.
  _workbench = Object().GetInParents<WorkbenchUI>();
  if (UiButton* b = _iconButton.Get()) b->AddListener([this] { OnIconClick(); });
  if (UiButton* b = _upgradeButton.Get()) b->AddListener([this] { OnUpgradeClick(); });
  if (UiButton* b = _unlockButton.Get()) b->AddListener([this] { OnUnlockClick(); });
}

int WorkBenchItemUI::GetItemLevel(const std::string& weaponId) {
  return PlayerData::Instance().GetWeaponInfo(weaponId).Level;
}

void WorkBenchItemUI::UpdateWeaponInfo(std::shared_ptr<const WeaponItem> weaponItem, bool equipped, bool unlocked,
                                       int currentBottleCaps) {
  // Weapon and flag are stored before the fill because both fills read _equipped. A null weapon
  // stops here: the old texts stay on the row, but the click handlers find no weapon and return.
  _currentWeaponItem = std::move(weaponItem);
  _equipped = equipped;
  const WeaponItem* weapon = _currentWeaponItem.get();
  if (!weapon) return;
  if (UiImage* icon = _itemIcon.Get()) icon->Sprite = weapon->Icon;
  SetText(_itemName.Get(), weapon->ItemName);
  if (unlocked)
    FillUnlocked(*weapon, currentBottleCaps);
  else
    FillLocked(*weapon, currentBottleCaps);
}

void WorkBenchItemUI::ShowEquipped(bool equipped) {
  SetShown(_equippedBackground.Get(), equipped);
  SetShown(_equippedLabel.Get(), equipped);
  SetShown(_equippedWeaponBackground.Get(), equipped);
}

void WorkBenchItemUI::FillLocked(const WeaponItem& weapon, int caps) {
  // Rows are reused for different weapons, so each fill must set the visibility of whatever the
  // other one changes; otherwise level or damage of an earlier weapon would remain on a locked
  // row.
  SetShown(_itemLevel.Get(), false);
  SetShown(_itemDamage.Get(), false);
  SetShown(_itemCap.Get(), false);
  const int price = weapon.UnlockCost;
  SetText(_itemUnlockCost.Get(), fmt::format(UnlockFormat, UINames::CapsUIFontIcon, price));
  ShowEquipped(_equipped);
  SetShown(_unlockButton.Get(), true);
  SetShown(_upgradeButton.Get(), false);
  SetShown(_iconButton.Get(), false);
  // Lock and button use opposite tests of the same price: at a price of 100, 99 caps show the lock
  // and disable the button, while exactly 100 hide the lock and enable it.
  SetShown(_unlockButtonLockObject.Get(), caps < price);
  SetInteractable(_unlockButton.Get(), caps >= price);
}

void WorkBenchItemUI::FillUnlocked(const WeaponItem& weapon, int caps) {
  const int level = GetItemLevel(weapon.WeaponId);
  const bool last = weapon.IsLastLevel(level);
  // The price is looked up by the level the weapon has now, not by the level being bought.
  const int price = weapon.GetCostByLevel(level);
  SetShown(_itemLevel.Get(), true);
  SetText(_itemLevel.Get(), LevelPrefix + (last ? std::string(LastLevelText) : fmt::format("{}", level)));
  const auto damage = weapon.GetDamageByLevel(level);
  SetShown(_itemDamage.Get(), true);
  SetText(_itemDamage.Get(), fmt::format(DamageFormat, damage.x, damage.y));
  const int capacity = weapon.GetCapacityByLevel(level);
  // A capacity of zero or less hides the label.
  SetShown(_itemCap.Get(), capacity > 0);
  SetText(_itemCap.Get(), fmt::format(CapacityFormat, capacity));
  SetShown(_itemNextLevelCost.Get(), true);
  SetText(_itemNextLevelCost.Get(), fmt::format(UpgradeFormat, UINames::CapsUIFontIcon, price));
  ShowEquipped(_equipped);
  SetShown(_unlockButton.Get(), false);
  SetShown(_upgradeButton.Get(), !last);
  SetShown(_iconButton.Get(), true);
  SetShown(_upgradeButtonLockObject.Get(), caps < price);
  // At the last level the button is both hidden and disabled, however many caps the player has.
  SetInteractable(_upgradeButton.Get(), !last && caps >= price);
  // Kept so that a tap charges the price this row was filled with.
  _currentUpgradeCost = price;
}

void WorkBenchItemUI::OnIconClick() {
  const WeaponItem* weapon = _currentWeaponItem.get();
  // Tapping the weapon that is already equipped does nothing.
  if (_equipped || !weapon) return;
  if (WorkbenchUI* workbench = _workbench.Get()) workbench->Equip(weapon->WeaponId, weapon->WeaponType);
}

void WorkBenchItemUI::OnUpgradeClick() {
  const WeaponItem* weapon = _currentWeaponItem.get();
  if (!weapon) return;
  if (WorkbenchUI* workbench = _workbench.Get()) workbench->OnUpgradeClick(weapon->WeaponId, _currentUpgradeCost);
}

void WorkBenchItemUI::OnUnlockClick() {
  const WeaponItem* weapon = _currentWeaponItem.get();
  if (!weapon) return;
  // No price is passed, unlike for an upgrade: the workbench reads the unlock price from the
  // weapon definition.
  if (WorkbenchUI* workbench = _workbench.Get()) workbench->OnUnlockClick(weapon->WeaponId);
}

} // namespace game
