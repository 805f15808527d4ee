/*
 * Displays one equipped weapon and turns a click into a request to switch to it. EnableSlot stores
 * the item id that a click later sends, and DisableSlot clears it. The slot does not select
 * itself: the click only raises an event, and the border changes through Activate. Each widget
 * reference is tested before use.
 */
#include "game/UI/EquippedItemSlotUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"

#include <fmt/format.h>

namespace game {

REGISTER_COMPONENT(EquippedItemSlotUI);

void EquippedItemSlotUI::Configure(const Config& cfg) {
  for (const char* key : {"_slotCanvasGroup", "_itemSprite", "_button", "_selectionBorder", "_ammoSlider", "_ammoText"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_slotCanvasGroup", _slotCanvasGroup);
  cfg.GetRef("_itemSprite", _itemSprite);
  cfg.GetRef("_button", _button);
  cfg.GetRef("_selectionBorder", _selectionBorder);
  cfg.GetRef("_ammoSlider", _ammoSlider);
  cfg.GetRef("_ammoText", _ammoText);
}

void EquippedItemSlotUI::OnCreate() {
  if (UiButton* button = _button.Get()) button->AddListener([this] { OnItemClick(); });
}

void EquippedItemSlotUI::EnableSlot(const std::string& sprite, const std::string& itemId, WeaponType weaponType) {
  if (UiImage* icon = _itemSprite.Get()) icon->Sprite = sprite;
  _itemId = itemId;
  _weaponType = weaponType;
  if (UiGroup* group = _slotCanvasGroup.Get()) group->Alpha = 1;
  _slotEnabled = true;
  // A newly filled slot starts unselected, so a caller that wants the border must call
  // Activate(true) after this method, not before.
  Activate(false);
}

void EquippedItemSlotUI::DisableSlot() {
  if (UiImage* icon = _itemSprite.Get()) icon->Sprite.clear();
  _itemId.clear();
  // The slot is hidden through its opacity alone; its object stays active.
  if (UiGroup* group = _slotCanvasGroup.Get()) group->Alpha = 0;
  _slotEnabled = false;
}

void EquippedItemSlotUI::Activate(bool activate) {
  if (UiImage* border = _selectionBorder.Get()) border->Object().SetActive(activate);
}

// Weapons without ammo show a full bar and the infinite text. Otherwise 3 rounds of 12 give a bar
// of 0.25 and the text "3"; the casts matter, as integer division would give 0.
void EquippedItemSlotUI::UpdateAmmo(bool isAmmoBased, int currentAmmo, int maxAmmo) {
  UiSlider* slider = _ammoSlider.Get();
  UiLabel* text = _ammoText.Get();
  if (!isAmmoBased) {
    if (slider) slider->SetValue(1);
    if (text) text->SetText(InfiniteAmmoText);
    return;
  }
  // A firearm without a magazine size reads as empty rather than dividing by zero.
  if (slider) slider->SetValue(maxAmmo > 0 ? static_cast<float>(currentAmmo) / static_cast<float>(maxAmmo) : 0.0f);
  if (text) text->SetText(fmt::format("{}", currentAmmo));
}

void EquippedItemSlotUI::OnItemClick() {
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::SwitchWeapon, nullptr, _itemId);
}

} // namespace game
