#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"
#include "game/Characters/Inventories/WeaponType.h"

#include <string>

namespace engine {
class UiButton;
class UiGroup;
class UiImage;
class UiLabel;
class UiSlider;
} // namespace engine

namespace game {

/// One slot of the equipped-weapons HUD: the weapon's icon, its ammunition as a bar and a number,
/// and a border while it is the weapon in hand. A tap asks for a switch to this weapon.
class EquippedItemSlotUI : public Component {
  SCRAPDAYS_COMPONENT(EquippedItemSlotUI)
public:
  /// Ammunition number of a weapon that needs none.
  static constexpr const char* InfiniteAmmoText = "∞";

  /// Opacity 1 shows the whole slot, 0 hides it.
  Ref<UiGroup> _slotCanvasGroup;
  /// The weapon icon.
  Ref<UiImage> _itemSprite;
  /// The tap area; runs OnItemClick.
  Ref<UiButton> _button;
  /// Border on the weapon in hand.
  Ref<UiImage> _selectionBorder;
  /// Ammunition bar, 0 to 1.
  Ref<UiSlider> _ammoSlider;
  /// Ammunition number.
  Ref<UiLabel> _ammoText;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Shows the weapon (border off until the next Activate).
  void EnableSlot(const std::string& sprite, const std::string& itemId, WeaponType weaponType);
  /// Shows nothing; the id is emptied.
  void DisableSlot();
  /// Border shown exactly when `activate`.
  void Activate(bool activate);
  /// Bar and number: "∞" and full for a weapon without ammunition, else current of max.
  void UpdateAmmo(bool isAmmoBased, int currentAmmo, int maxAmmo);
  /// Asks the weapon slots to switch to this slot's weapon.
  void OnItemClick();

  WeaponType GetWeaponType() const { return _weaponType; }
  const std::string& ItemId() const { return _itemId; }
  bool SlotEnabled() const { return _slotEnabled; }

private:
  std::string _itemId;
  WeaponType _weaponType = WeaponType::Melee;
  bool _slotEnabled = false;
};

} // namespace game
