/*
 * Follows weapons and ammunition from the inventory to the HUD slots, and taps on the slots back
 * to the weapon in hand. Open builds the HUD in the day world and equips the pistol once more, so
 * that events fill the slots before a test looks at them. The tests then tap, spend rounds or send
 * events, and read the slot widgets through small helpers. The last test needs no world: it drives
 * a single slot view with a bare slider and label.
 */
#include "game/UI/EquippedItemsUI.h"

#include "../Managers/DayFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiSlider.h"
#include "framework/character/Character.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/UI/EquippedItemSlotUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// Records the weapon ids of SwitchWeapon events for as long as it is in scope. It joins the bus in
// its constructor and leaves in its destructor, so the bus is not left with a pointer to a
// destroyed local.
struct SwitchRequests : EventListener<WeaponInventoryEvent> {
  std::vector<std::string> ids;
  SwitchRequests() { EventBus<WeaponInventoryEvent>::Add(this); }
  ~SwitchRequests() override { EventBus<WeaponInventoryEvent>::Remove(this); }
  void OnEvent(const WeaponInventoryEvent& e) override {
    if (e.InventoryEventType == WeaponInventoryEventType::SwitchWeapon) ids.push_back(e.SwitchWeaponId);
  }
};

// The HUD as the demo map has it, plus a third slot view that no weapon slot fills.
class EquippedItemsUITest : public DayTest {
protected:
  void Open() {
    StartWorld();
    hud = Build(R"({"template": "ui/EquippedWeapons", "name": "Weapons"})", GetScene().Find("Canvas"));
    ASSERT_NE(hud, nullptr);
    SceneObject* extra = Build(R"({"template": "ui/WeaponSlot", "name": "Extra", "components": [
      {"type": "EquippedItemSlotUI", "_slotCanvasGroup": ".", "_itemSprite": "./Icon", "_button": ".",
       "_selectionBorder": "./Border", "_ammoSlider": "./Ammo", "_ammoText": "./AmmoText"}]})",
                               hud);
    ASSERT_NE(extra, nullptr);
    // The extra view joins the list before the panel is shown and the pistol equipped, so it goes
    // through the same fill as the two real slots.
    hud->Get<EquippedItemsUI>()->_weaponSlotsUI.push_back(extra->Get<EquippedItemSlotUI>());
    hud->Get<EquippedItemsUI>()->ShowView(true);
    weapons = player->Object().Get<WeaponInventory>();
    // An equip at the workbench fills the slots again through the weapon inventory's events.
    const auto pistol = inventory->GetEquippedWeaponByType(WeaponType::LightShooting);
    ASSERT_NE(pistol, nullptr);
    inventory->EquipWeapon(pistol->WeaponId, WeaponType::LightShooting);
    StepFrames(3);
  }
  EquippedItemSlotUI* Slot(const std::string& name) const { return hud->FindChild(name)->Get<EquippedItemSlotUI>(); }
  static std::string AmmoText(EquippedItemSlotUI* s) { return s->_ammoText->Text(); }
  static float Bar(EquippedItemSlotUI* s) { return s->_ammoSlider->Value(); }
  static bool Border(EquippedItemSlotUI* s) { return s->_selectionBorder->Object().ActiveSelf(); }
  static float Alpha(EquippedItemSlotUI* s) { return s->_slotCanvasGroup->Alpha; }

  SceneObject* hud = nullptr;
  WeaponInventory* weapons = nullptr;
};
} // namespace

TEST_F(EquippedItemsUITest, SlotsShowTheEquippedWeaponsTheirAmmunitionAndTheWeaponInHand) {
  Open();
  EquippedItemSlotUI* melee = Slot("MeleeSlot");
  EquippedItemSlotUI* firearm = Slot("FirearmSlot");
  const auto club = inventory->GetEquippedWeaponByType(WeaponType::Melee);
  const auto pistol = inventory->GetEquippedWeaponByType(WeaponType::LightShooting);
  ASSERT_TRUE(club && pistol);
  EXPECT_EQ(melee->ItemId(), club->WeaponId);
  EXPECT_EQ(melee->_itemSprite->Sprite, club->Icon);
  EXPECT_EQ(firearm->ItemId(), pistol->WeaponId);
  // A melee weapon uses no ammunition, which the slot shows as the infinity sign on a full bar.
  EXPECT_EQ(AmmoText(melee), "∞");
  EXPECT_FLOAT_EQ(Bar(melee), 1);
  const int max = weapons->GetMaxAmmo(WeaponType::LightShooting);
  ASSERT_GT(max, 0);
  // The firearm starts fully loaded, so the number equals the maximum and the bar stands at 1.
  EXPECT_EQ(AmmoText(firearm), std::to_string(max));
  EXPECT_FLOAT_EQ(Bar(firearm), 1);
  EXPECT_FLOAT_EQ(Alpha(melee), 1);
  // Compared with the weapon in hand instead of a fixed answer, because this test does not choose
  // which weapon starts active.
  EXPECT_EQ(Border(melee), weapons->CurrentActiveWeapon() == club->WeaponId);
  EXPECT_EQ(Border(firearm), weapons->CurrentActiveWeapon() == pistol->WeaponId);

  // The extra view has no weapon slot: invisible, no id, and ammunition updates pass it by.
  EquippedItemSlotUI* extra = Slot("Extra");
  EXPECT_FALSE(extra->SlotEnabled());
  EXPECT_FLOAT_EQ(Alpha(extra), 0);
  EXPECT_EQ(AmmoText(extra), "∞") << "the template's text, untouched";
  // Created just before the tap, so requests raised while the world was set up are not in the
  // list.
  SwitchRequests requests;
  ASSERT_TRUE(extra->_button->Click());
  // The tap still raises a switch request; its id is empty because no weapon fills this view.
  EXPECT_EQ(requests.ids, std::vector<std::string>{""});
}

TEST_F(EquippedItemsUITest, TappingTheFirearmMovesTheBorderAndAnEmptyFirearmFallsBackToMelee) {
  Open();
  EquippedItemSlotUI* melee = Slot("MeleeSlot");
  EquippedItemSlotUI* firearm = Slot("FirearmSlot");
  const std::string ammoId = inventory->GetEquippedWeaponByType(WeaponType::LightShooting)->AmmoId;
  if (Border(firearm)) { // start from the melee weapon in hand
    ASSERT_TRUE(melee->_button->Click());
    StepFrames(3);
  }
  ASSERT_TRUE(Border(melee));
  ASSERT_TRUE(firearm->_button->Click());
  StepFrames(3);
  EXPECT_EQ(weapons->CurrentActiveWeapon(), firearm->ItemId());
  EXPECT_TRUE(Border(firearm));
  EXPECT_FALSE(Border(melee));

  // Every round spent: the number reads 0 on an empty bar and the hand goes back to melee.
  const int max = weapons->GetMaxAmmo(WeaponType::LightShooting);
  while (inventory->GetAmmoQuantity(ammoId) > 1) inventory->UseAmmo(ammoId);
  // The test raises the event itself once the rounds are spent. No frame is stepped before the
  // checks, so the slot has to update inside the trigger.
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChangedInInventory, nullptr);
  EXPECT_EQ(AmmoText(firearm), "1");
  // One round left is the smallest share above zero: with a maximum of 12 the bar would stand at
  // 1/12.
  EXPECT_FLOAT_EQ(Bar(firearm), 1.0f / static_cast<float>(max));
  inventory->UseAmmo(ammoId);
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChangedInInventory, nullptr);
  EXPECT_EQ(AmmoText(firearm), "0");
  EXPECT_FLOAT_EQ(Bar(firearm), 0);
  // The number and bar changed at once, but the switch back to melee is given a few frames to
  // happen.
  StepFrames(3);
  EXPECT_EQ(weapons->CurrentActiveWeapon(), melee->ItemId());
  EXPECT_TRUE(Border(melee));
  EXPECT_FALSE(Border(firearm));
  ASSERT_TRUE(firearm->_button->Click());
  StepFrames(3);
  EXPECT_TRUE(Border(melee)) << "an empty firearm is not taken in hand";
}

TEST_F(EquippedItemsUITest, AfterAnUpdateNoBorderShowsUntilTheNextActivate) {
  Open();
  EquippedItemsUI* panel = hud->Get<EquippedItemsUI>();
  WeaponInventoryEvent e(WeaponInventoryEventType::Updated, weapons, "");
  // Handing the event straight to the panel keeps other listeners on the bus from reacting between
  // the two checks, and no frame passes either.
  panel->OnEvent(e);
  EXPECT_FALSE(Border(Slot("MeleeSlot")) || Border(Slot("FirearmSlot")));
  panel->OnEvent(WeaponInventoryEvent(WeaponInventoryEventType::Activate, weapons, ""));
  // The border returns on the weapon in hand, which this test does not fix, so either slot will
  // do.
  EXPECT_TRUE(Border(Slot("MeleeSlot")) || Border(Slot("FirearmSlot")));
}

// UpdateAmmo is tested on a slot outside any scene, with just the slider and label wired in.
TEST(EquippedItemSlotUITest, AmmunitionNumbersAndBars) {
  struct Case {
    bool ammoBased;
    int current, max;
    float bar;
    const char* text;
  };
  EquippedItemSlotUI slot;
  UiSlider slider;
  UiLabel label;
  slot._ammoSlider = &slider;
  slot._ammoText = &label;
  // The bar is current over maximum, so 3 of 12 gives 0.25. Without ammunition the bar is full and
  // the text is the infinity sign, even at 0 of 0. A maximum of 0 must give an empty bar instead
  // of a division by zero, while the text still reads 5.
  for (const Case c : {Case{false, 0, 0, 1, "∞"}, Case{true, 0, 12, 0, "0"}, Case{true, 12, 12, 1, "12"},
                       Case{true, 3, 12, 0.25f, "3"}, Case{true, 5, 0, 0, "5"}}) {
    slot.UpdateAmmo(c.ammoBased, c.current, c.max);
    EXPECT_FLOAT_EQ(slider.Value(), c.bar) << c.text;
    EXPECT_EQ(label.Text(), c.text);
  }
}
