#pragma once
#include "../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"

#include <string>

namespace framework {
class Character;
class Health;
class Weapon;
} // namespace framework

namespace game {

class CharacterHandleWeaponAuto;
class Inventory;
class WeaponInventory;

/// Counts the WeaponInventoryEvents of one type while it lives.
struct WeaponEventCount : EventListener<WeaponInventoryEvent> {
  explicit WeaponEventCount(WeaponInventoryEventType type);
  ~WeaponEventCount() override;
  void OnEvent(const WeaponInventoryEvent& e) override;
  WeaponInventoryEventType type;
  int count = 0;
};

/// The survivor as the game assembles it, on the shipped weapon catalogue: an inventory, the
/// player's character with its weapon slots, the automatic handler and its reach marker, and
/// the game started so that the melee weapon is held. No ground: the capsule does not fall.
class SurvivorTest : public GameTest {
protected:
  void SetUp() override;

  /// A training target (30 health, on the Enemies layer) standing at `at`.
  Health& Target(const Vec3& at);
  /// Equips `weaponId` in the inventory if needed, taps its slot and steps the frame in which it
  /// is put into the handler.
  void Hold(const std::string& weaponId);
  /// Id of the weapon in the handler, or "".
  std::string Held() const;
  Weapon* HeldWeapon() const;
  void SetAmmo(const std::string& ammoId, int quantity);
  int Ammo(const std::string& ammoId) const;

  Inventory* inventory = nullptr;
  SceneObject* player = nullptr;
  Character* character = nullptr;
  WeaponInventory* slots = nullptr;
  CharacterHandleWeaponAuto* handler = nullptr;
};

} // namespace game
