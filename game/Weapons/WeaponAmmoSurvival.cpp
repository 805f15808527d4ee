/*
 * Feeds a weapon's ammunition from the scene's Inventory, with AvailableAmmo as a local copy of
 * the stock. A magazine weapon fires from its loaded rounds and touches the inventory only when
 * filled, while other weapons take rounds from the inventory as they fire. After a use,
 * AmmoChanged is triggered with the weapon slots found at start.
 */
#include "game/Weapons/WeaponAmmoSurvival.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/weapons/Weapon.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponInventory.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"

namespace game {

REGISTER_COMPONENT(WeaponAmmoSurvival);

void WeaponAmmoSurvival::OnStart() {
  // Both lookups come before the base start, so that overrides reached from there would already
  // see the inventory.
  _playersInventory = World::Current()->GetScene().FindFirst<Inventory>();
  _weaponInventory = GetInParents<WeaponInventory>();
  AmmoStore::OnStart();
}

void WeaponAmmoSurvival::RefreshAvailableAmmo() {
  Inventory* inventory = _playersInventory.Get();
  AvailableAmmo = inventory ? inventory->GetAmmoQuantity(AmmoID) : AmmoWithoutInventory;
}

bool WeaponAmmoSurvival::EnoughAmmoToFire() {
  Weapon* w = _weapon.Get();
  if (!w) return false;
  RefreshAvailableAmmo();
  // The reserve does not count here: an empty magazine refuses to fire even with 30 rounds in
  // stock.
  if (w->MagazineBased) return w->CurrentAmmoLoaded >= w->AmmoConsumedPerShot;
  return AvailableAmmo >= w->AmmoConsumedPerShot;
}

void WeaponAmmoSurvival::ConsumeAmmo() {
  Weapon* w = _weapon.Get();
  if (!w) return;
  Inventory* inventory = _playersInventory.Get();
  if (w->MagazineBased) {
    w->CurrentAmmoLoaded -= w->AmmoConsumedPerShot;
  } else {
    for (int i = 0; i < w->AmmoConsumedPerShot; ++i) {
      if (inventory) inventory->UseAmmo(AmmoID);
      --AvailableAmmo;
    }
  }
  // Rounds still in the magazine keep a magazine weapon alive, whatever the reserve holds.
  const int left = w->MagazineBased ? w->CurrentAmmoLoaded + AvailableAmmo : AvailableAmmo;
  // At one round per shot, 1 loaded and 0 in reserve give 1, which keeps the weapon; the next shot
  // gives 0 and destroys it.
  if (left < w->AmmoConsumedPerShot && w->AutoDestroyWhenEmpty) w->StartDestruction();
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChanged, _weaponInventory.Get());
}

void WeaponAmmoSurvival::FillWeaponWithAmmo() {
  Weapon* w = _weapon.Get();
  Inventory* inventory = _playersInventory.Get();
  if (inventory) RefreshAvailableAmmo();
  if (w && w->MagazineBased) {
    // The inventory no longer counts what is loaded (loading takes it out), so all of it is stock.
    int stock = AvailableAmmo;
    int loaded = 0;
    // Stops at a full magazine or an empty stock: size 10 with 4 loaded and 3 in stock ends at 7
    // loaded.
    for (int place = w->CurrentAmmoLoaded; place < w->MagazineSize && stock > 0; ++place) {
      --stock;
      ++loaded;
      if (inventory) inventory->UseAmmo(AmmoID);
    }
    w->CurrentAmmoLoaded += loaded;
  }
  RefreshAvailableAmmo();
}

} // namespace game
