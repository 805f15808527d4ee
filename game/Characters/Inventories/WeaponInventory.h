#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/character/Ability.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/Characters/Inventories/WeaponSlot.h"

#include <memory>
#include <string>
#include <vector>

namespace framework {
class WeaponHandler;
} // namespace framework

namespace game {

class Inventory;

/// The player's two weapon slots (melee and light firearm), mirrored from the inventory, and the
/// choice of which one the weapon handler holds. Every weapon change happens on the ability's next
/// update; an empty firearm falls back to the melee weapon. Also rolls each hit's damage.
class WeaponInventory : public Ability, public EventListener<WeaponInventoryEvent> {
  SCRAPDAYS_COMPONENT(WeaponInventory)
public:
  /// The handler that holds the active weapon; the character's weapon handler when empty.
  Ref<WeaponHandler> CharacterHandleWeapon;
  /// Slot types, in order ("Melee", "LightShooting"); a melee and a firearm slot when empty.
  std::vector<WeaponSlot> _weaponSlots;

  void Configure(const Config& cfg) override;
  void Initialization() override;
  void ProcessAbility() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const WeaponInventoryEvent& e) override;

  /// Id of the weapon last put into the handler; empty when none.
  const std::string& CurrentActiveWeapon() const { return _currentActiveWeapon; }
  /// A new list of the slots (the slots themselves are shared).
  std::vector<WeaponSlot*> GetWeaponSlots();
  /// The weapon in the first slot of the type, or null.
  std::shared_ptr<WeaponItem> GetEquippedWeaponByWeaponType(WeaponType weaponType) const;
  /// Ammunition held for the slot's weapon; 0 for an empty slot.
  int GetAvailableAmmo(WeaponType weaponType);
  /// Capacity for the slot's weapon; 0 for an empty slot.
  int GetMaxAmmo(WeaponType weaponType);
  /// Damage of one hit with the weapon at the player's level, and whether it is a crit (chance of
  /// level 1; a crit doubles both ends of the range). A weapon in no slot: logged, 1, no crit.
  int GetDamageForWeaponId(const std::string& weaponId, bool& crit);
  /// After the character was reset at a refill: brings a weapon back into an emptied handler.
  void OnRefill();
  /// Finds the handler and the inventory and makes the default slots.
  virtual void Setup();

protected:
  /// Puts the slot weapon with this id into the handler and announces it.
  virtual void EquipWeapon(const std::string& weaponID);

private:
  void OnInventoryLoaded();
  void GetWeaponsFromInventory();
  void SetDefaultSlotAsActive();
  bool CurrentWeaponHasEnoughAmmo();
  bool CanSwitchWeapon(const std::string& weaponId);
  Routine SetNextWeaponAfterFrame(std::string weaponId);
  void Schedule(const std::string& weaponId);
  WeaponSlot* SlotWithWeapon(const std::string& weaponId);
  WeaponSlot* FirstSlotOf(WeaponType type);
  bool HasAmmo(const WeaponItem& weapon);
  Inventory* FindInventory();

  bool _nextFrameWeapon = false;
  std::string _nextFrameWeaponName;
  Ref<Inventory> _inventory;
  std::string _currentActiveWeapon;
  bool _initialized = false;
};

} // namespace game
