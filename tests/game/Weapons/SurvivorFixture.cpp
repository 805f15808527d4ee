/*
 * Assembles a playable survivor scene from JSON and gives tests short calls to place targets,
 * switch weapons and read or set ammunition. SetUp builds the inventory, the player and the
 * gameplay manager, then starts the game and steps a frame; the helpers use the pointers it
 * caches. Switching goes through the inventory and an event, and its outcome is read back from the
 * handler.
 */
#include "SurvivorFixture.h"

#include "engine/assets/Assets.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"

namespace game {

// Registers with the event bus under its own address, which the destructor takes off again, so the
// object must not be copied or moved while it counts.
WeaponEventCount::WeaponEventCount(WeaponInventoryEventType type) : type(type) {
  EventBus<WeaponInventoryEvent>::Add(this);
}
WeaponEventCount::~WeaponEventCount() { EventBus<WeaponInventoryEvent>::Remove(this); }
void WeaponEventCount::OnEvent(const WeaponInventoryEvent& e) {
  if (e.InventoryEventType == type) ++count;
}

void SurvivorTest::SetUp() {
  GameTest::SetUp();
  inventory = Build(R"({"name": "Inventory", "components": [{"type": "Inventory"}]})")->Get<Inventory>();
  player = Build(R"({"name": "Player", "tag": "Player", "layer": "Player", "components": [
      {"type": "Character", "Model": "./Model"},
      {"type": "MotionController", "useGravity": false},
      {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100, "SwitchOffOnDeath": false},
      {"type": "MoveAbility"},
      {"type": "FacingAbility"},
      {"type": "CharacterHandleWeaponAuto"},
      {"type": "WeaponRadiusUI", "WeaponRadiusPrefab": "ui/RadiusRing", "WeaponRadiusOffset": [0, 0.05, 0]},
      {"type": "WeaponInventory"},
      {"type": "CharacterStrafe"},
      {"type": "CharacterDoSomething"},
      {"type": "CharacterPauseSurvival"},
      {"type": "PlayersCharacter"}],
    "children": [{"name": "Model", "components": [{"type": "AnimatorParams"}]}]})");
  character = player->Get<Character>();
  slots = player->Get<WeaponInventory>();
  handler = player->Get<CharacterHandleWeaponAuto>();
  Build(R"({"name": "GM", "components": [{"type": "GameplayManager"}]})");
  GameplayManager::Instance()->StartGame();
  StepFrames(1);
}

Health& SurvivorTest::Target(const Vec3& at) {
  return *Build(nlohmann::json{{"template", "samples/TrainingTarget"}, {"position", at}})->Get<Health>();
}

void SurvivorTest::Hold(const std::string& weaponId) {
  const auto def = Assets::Load<WeaponItem>("Items/Weapons/" + weaponId);
  // A failed assertion leaves only this helper and the calling test runs on, so tests compare
  // Held() with the expected id afterwards.
  ASSERT_NE(def, nullptr);
  auto equipped = inventory->GetEquippedWeaponByType(def->WeaponType);
  // Equips when the slot of this weapon type is empty or holds a different weapon; one already
  // equipped is only switched to.
  if (!equipped || equipped->WeaponId != weaponId) {
    inventory->EquipWeapon(weaponId, def->WeaponType);
    StepFrames(1);
  }
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::SwitchWeapon, nullptr, weaponId);
  StepFrames(1);
}

Weapon* SurvivorTest::HeldWeapon() const { return handler->CurrentWeapon(); }

std::string SurvivorTest::Held() const { return HeldWeapon() ? HeldWeapon()->WeaponID : ""; }

// Writes straight into the existing entries, without a call that could announce the change; an id
// with no entry changes nothing.
void SurvivorTest::SetAmmo(const std::string& ammoId, int quantity) {
  for (auto& a : inventory->Ammos)
    if (a.AmmoId == ammoId) a.Quantity = quantity;
}

int SurvivorTest::Ammo(const std::string& ammoId) const { return inventory->GetAmmoQuantity(ammoId); }

} // namespace game
