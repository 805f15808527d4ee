#pragma once
#include "engine/core/Handle.h"
#include "framework/weapons/AmmoStore.h"
#include "game/Base/Namespace.h"

namespace game {

class Inventory;
class WeaponInventory;

/// The ammunition of a player's firearm, drawn from the player's inventory shot by shot instead of
/// from a count of its own. Every shot is reported as AmmoChanged, so that the weapon slots fall
/// back to melee when the firearm is empty and the HUD updates its counter. Without an inventory
/// in the scene it reads 100 rounds and takes from nothing.
class WeaponAmmoSurvival : public AmmoStore {
  SCRAPDAYS_COMPONENT(WeaponAmmoSurvival)
public:
  /// What the store reads when there is no inventory to ask.
  static constexpr int AmmoWithoutInventory = 100;

  void OnStart() override;

  /// AvailableAmmo = the inventory's amount of AmmoID (AmmoWithoutInventory without one).
  void RefreshAvailableAmmo() override;
  bool EnoughAmmoToFire() override;
  /// One use: out of the magazine, or round by round out of the inventory; then AmmoChanged.
  void ConsumeAmmo() override;
  /// End of a reload: the magazine's empty places are filled from the inventory.
  void FillWeaponWithAmmo() override;

private:
  Ref<Inventory> _playersInventory;
  Ref<WeaponInventory> _weaponInventory;
};

} // namespace game
