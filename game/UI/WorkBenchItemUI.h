#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <memory>
#include <string>

namespace engine {
class UiButton;
class UiImage;
class UiLabel;
} // namespace engine

namespace game {

class WeaponItem;
class WorkbenchUI;

/// One weapon row of the workbench list: icon, name, level, damage and magazine, and the unlock,
/// upgrade and equip (icon) buttons with their prices. The row keeps the weapon, equipped flag
/// and upgrade price of its last fill, which is what its buttons act on.
class WorkBenchItemUI : public Component {
  SCRAPDAYS_COMPONENT(WorkBenchItemUI)
public:
  static constexpr const char* UnlockFormat = "Unlock <sprite name=\"{0}\"><size=125%><color=#FFE900>{1}</color>";
  static constexpr const char* UpgradeFormat = "Upgrade <sprite name=\"{0}\"><size=125%><color=#FFE900>{1}</color>";
  static constexpr const char* LevelPrefix = "<size=80%>Lvl</size> ";
  static constexpr const char* LastLevelText = "MAX";
  static constexpr const char* DamageFormat = "<size=50%>DMG:</size> <color=#FFB11F>{0}-{1}";
  static constexpr const char* CapacityFormat = "<size=50%>CAP:</size> <color=#1CD4FF>{0}";

  /// The weapon's icon.
  Ref<UiImage> _itemIcon;
  /// Name, level, damage, magazine, upgrade-price and unlock-price labels.
  Ref<UiLabel> _itemName;
  Ref<UiLabel> _itemLevel;
  Ref<UiLabel> _itemDamage;
  Ref<UiLabel> _itemCap;
  Ref<UiLabel> _itemNextLevelCost;
  Ref<UiLabel> _itemUnlockCost;
  /// Shown only while the row's weapon is equipped.
  Ref<SceneObject> _equippedBackground;
  Ref<SceneObject> _equippedLabel;
  Ref<SceneObject> _equippedWeaponBackground;
  /// The row's buttons: unlock, upgrade, and the icon (equip).
  Ref<UiButton> _unlockButton;
  Ref<UiButton> _upgradeButton;
  Ref<UiButton> _iconButton;
  /// Shown while the player cannot pay the unlock or upgrade price.
  Ref<SceneObject> _unlockButtonLockObject;
  Ref<SceneObject> _upgradeButtonLockObject;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Fills the row for `weaponItem` with the player's caps.
  void UpdateWeaponInfo(std::shared_ptr<const WeaponItem> weaponItem, bool equipped, bool unlocked,
                        int currentBottleCaps);
  /// The weapon's level in the player record (a record is made at level 1 when missing).
  static int GetItemLevel(const std::string& weaponId);

  void OnIconClick();
  void OnUpgradeClick();
  void OnUnlockClick();

  const WeaponItem* CurrentWeapon() const { return _currentWeaponItem.get(); }
  bool Equipped() const { return _equipped; }
  int CurrentUpgradeCost() const { return _currentUpgradeCost; }

private:
  void FillLocked(const WeaponItem& weapon, int caps);
  void FillUnlocked(const WeaponItem& weapon, int caps);
  void ShowEquipped(bool equipped);

  Ref<WorkbenchUI> _workbench;
  std::shared_ptr<const WeaponItem> _currentWeaponItem;
  bool _equipped = false;
  int _currentUpgradeCost = 0;
};

} // namespace game
