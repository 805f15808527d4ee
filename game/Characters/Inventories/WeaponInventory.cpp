/*
 * Keeps the weapon slots in step with the inventory and decides which slot's weapon the handler
 * holds. OnEvent refreshes the slots or picks a weapon, Schedule stores that choice, and
 * ProcessAbility passes it to EquipWeapon on a later update. EquipWeapon sends events that come
 * back to OnEvent, so one change can request another. Setup has to run before the slots are
 * filled, because filling walks the slots that already exist.
 */
#include "game/Characters/Inventories/WeaponInventory.h"

#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <limits>

namespace game {

REGISTER_COMPONENT(WeaponInventory);

namespace {
// Damage tables are 32-bit; a doubled range must not wrap.
int RollBetween(int64_t lo, int64_t hi) {
  // One below the 32-bit maximum, because the call to Range adds 1 to the upper end and that sum
  // must still fit an int.
  constexpr int64_t top = std::numeric_limits<int32_t>::max() - 1;
  lo = std::clamp<int64_t>(lo, std::numeric_limits<int32_t>::min(), top);
  // Using lo as the lower bound turns a reversed range into the single value lo. Since lo is
  // already at most top, the bounds given to clamp are in order.
  hi = std::clamp<int64_t>(hi, lo, top);
  return Rng::Main().Range(static_cast<int>(lo), static_cast<int>(hi) + 1);
}
} // namespace

void WeaponInventory::Configure(const Config& cfg) {
  Ability::Configure(cfg);
  cfg.GetRef("CharacterHandleWeapon", CharacterHandleWeapon);
  std::vector<nlohmann::json> slots;
  // Without the key the list stays as it is, and Setup adds the default slots if it is empty.
  if (!cfg.Get("_weaponSlots", slots)) return;
  for (auto& s : slots) {
    // A slot may be given by name or by its enum number. A bad entry is reported and skipped while
    // the remaining ones still load.
    if (s == "Melee" || s == 0)
      _weaponSlots.push_back({WeaponType::Melee, nullptr});
    else if (s == "LightShooting" || s == 1)
      _weaponSlots.push_back({WeaponType::LightShooting, nullptr});
    else
      cfg.Error("_weaponSlots", "entries must be \"Melee\" or \"LightShooting\"");
  }
}

void WeaponInventory::Initialization() {
  Ability::Initialization();
  Setup();
}

// Runs at initialization and again when the inventory has loaded, so each step fills in what is
// still missing and leaves existing values alone.
void WeaponInventory::Setup() {
  if (!CharacterHandleWeapon)
    if (Character* c = Owner()) CharacterHandleWeapon = c->FindAbility<WeaponHandler>();
  if (_weaponSlots.empty()) {
    _weaponSlots.push_back({WeaponType::Melee, nullptr});
    _weaponSlots.push_back({WeaponType::LightShooting, nullptr});
  }
  FindInventory();
}

// The result is kept in _inventory. While that is empty each call searches the scene again, so an
// inventory that appears later is still found.
Inventory* WeaponInventory::FindInventory() {
  if (!_inventory)
    if (World* w = World::Current()) _inventory = w->GetScene().FindFirst<Inventory>();
  return _inventory.Get();
}

void WeaponInventory::OnEnable() {
  EventBus<WeaponInventoryEvent>::Add(this);
  // The inventory may have loaded while the character was off (it is off during "Load").
  if (!_initialized) OnInventoryLoaded();
}

void WeaponInventory::OnDisable() { EventBus<WeaponInventoryEvent>::Remove(this); }

void WeaponInventory::ProcessAbility() {
  Ability::ProcessAbility();
  if (!_nextFrameWeapon) return;
  // Cleared before equipping, because the events sent by EquipWeapon may schedule another weapon
  // and clearing afterwards would drop that request.
  _nextFrameWeapon = false;
  EquipWeapon(_nextFrameWeaponName);
}

void WeaponInventory::OnEvent(const WeaponInventoryEvent& e) {
  switch (e.InventoryEventType) {
  case WeaponInventoryEventType::InventoryLoaded:
    OnInventoryLoaded();
    break;
  case WeaponInventoryEventType::AmmoChanged:
    // Also true when no weapon is active, so the melee weapon is brought in then as well. With no
    // melee weapon in its slot the current one stays.
    if (!CurrentWeaponHasEnoughAmmo())
      if (WeaponSlot* melee = FirstSlotOf(WeaponType::Melee); melee && melee->Weapon)
        StartRoutine(SetNextWeaponAfterFrame(melee->Weapon->WeaponId));
    break;
  case WeaponInventoryEventType::SwitchWeapon:
    // A request for the active weapon, for one in no slot or for one without ammunition is dropped
    // silently.
    if (CanSwitchWeapon(e.SwitchWeaponId)) Schedule(e.SwitchWeaponId);
    break;
  case WeaponInventoryEventType::AmmoChangedInInventory:
    // Sent on with this component attached. It listens to the same bus, so the AmmoChanged case
    // above then runs for it too.
    WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChanged, this);
    break;
  case WeaponInventoryEventType::WeaponEquippedInInventory:
    GetWeaponsFromInventory();
    // Goes back to the default choice, so equipping a new firearm still leaves the melee weapon
    // active if there is one. The change is only scheduled here: during the Activate below,
    // CurrentActiveWeapon still gives the old id, and EquipWeapon sends a second Activate later.
    SetDefaultSlotAsActive();
    WeaponInventoryEvent::Trigger(WeaponInventoryEventType::Activate, this);
    break;
  case WeaponInventoryEventType::Updated:
  case WeaponInventoryEventType::Activate:
  case WeaponInventoryEventType::WeaponUnlocked:
    break;
  }
}

void WeaponInventory::OnInventoryLoaded() {
  Inventory* inventory = FindInventory();
  // Leaves _initialized false, so the InventoryLoaded event or the next OnEnable tries again.
  if (!inventory || !inventory->InventoryLoaded()) return;
  _initialized = true;
  Setup();
  GetWeaponsFromInventory();
  SetDefaultSlotAsActive();
}

void WeaponInventory::GetWeaponsFromInventory() {
  Inventory* inventory = _inventory.Get();
  if (!inventory) return;
  // A type with nothing equipped in the inventory keeps the weapon its slot already had. Two slots
  // of one type get the same answer.
  for (WeaponSlot& slot : _weaponSlots)
    if (auto weapon = inventory->GetEquippedWeaponByType(slot.WeaponType)) slot.Weapon = std::move(weapon);
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::Updated, this);
}

void WeaponInventory::SetDefaultSlotAsActive() {
  WeaponSlot* chosen = FirstSlotOf(WeaponType::Melee);
  if (!chosen || !chosen->Weapon) {
    // Without a melee weapon the first filled slot wins: with Melee empty and LightShooting
    // filled, the firearm is chosen. Its ammunition is not checked here.
    auto it = std::find_if(_weaponSlots.begin(), _weaponSlots.end(), [](const WeaponSlot& s) { return s.Weapon; });
    chosen = it != _weaponSlots.end() ? &*it : nullptr;
  }
  if (chosen && chosen->Weapon) Schedule(chosen->Weapon->WeaponId);
}

// There is room for one request, so a later call before the next update replaces the earlier one.
void WeaponInventory::Schedule(const std::string& weaponId) {
  _nextFrameWeaponName = weaponId;
  _nextFrameWeapon = true;
}

// The id is taken by value because the routine outlives the call, and a reference could dangle
// once it resumes.
Routine WeaponInventory::SetNextWeaponAfterFrame(std::string weaponId) {
  co_await NextFrame();
  Schedule(weaponId);
}

// An unknown id changes nothing. The id is recorded before the events so that listeners see the
// new weapon as current. weaponID may refer to _nextFrameWeaponName, which a handler can overwrite
// through Schedule, so it is not read after the first Trigger.
void WeaponInventory::EquipWeapon(const std::string& weaponID) {
  if (weaponID.empty()) return;
  WeaponSlot* slot = SlotWithWeapon(weaponID);
  if (!slot) return;
  slot->Weapon->Equip(Owner());
  _currentActiveWeapon = weaponID;
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::Activate, this);
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChanged, this);
  if (WeaponHandler* handler = CharacterHandleWeapon.Get())
    if (Weapon* held = handler->CurrentWeapon()) held->PlayEquipEffect();
}

bool WeaponInventory::HasAmmo(const WeaponItem& weapon) {
  Inventory* inventory = FindInventory();
  return inventory && inventory->GetAmmoQuantity(weapon.AmmoId) >= 1;
}

bool WeaponInventory::CurrentWeaponHasEnoughAmmo() {
  if (_currentActiveWeapon.empty()) return false;
  WeaponSlot* slot = SlotWithWeapon(_currentActiveWeapon);
  if (!slot) return false;
  return !slot->Weapon->IsAmmoBased() || HasAmmo(*slot->Weapon);
}

bool WeaponInventory::CanSwitchWeapon(const std::string& weaponId) {
  if (weaponId == _currentActiveWeapon) return false;
  WeaponSlot* slot = SlotWithWeapon(weaponId);
  if (!slot) return false;
  // Without an inventory there is nothing to count, so the switch is allowed; HasAmmo alone would
  // refuse it.
  if (!slot->Weapon->IsAmmoBased() || !_inventory) return true;
  return HasAmmo(*slot->Weapon);
}

void WeaponInventory::OnRefill() {
  WeaponHandler* handler = CharacterHandleWeapon.Get();
  if (handler && handler->CurrentWeapon()) return;
  const std::string previous = _currentActiveWeapon;
  // CanSwitchWeapon refuses the active weapon, so the id is cleared first to let the previous
  // weapon return. It stays empty until the scheduled equip runs.
  _currentActiveWeapon.clear();
  if (CanSwitchWeapon(previous)) {
    Schedule(previous);
    return;
  }
  // The previous weapon is gone or out of ammunition, so the first usable one in slot order is
  // taken. If none qualifies, nothing is scheduled.
  for (const WeaponSlot& slot : _weaponSlots) {
    WeaponSlot* first = FirstSlotOf(slot.WeaponType);
    if (first && first->Weapon && CanSwitchWeapon(first->Weapon->WeaponId)) {
      Schedule(first->Weapon->WeaponId);
      return;
    }
  }
}

int WeaponInventory::GetDamageForWeaponId(const std::string& weaponId, bool& crit) {
  crit = false;
  WeaponSlot* slot = SlotWithWeapon(weaponId);
  if (!slot) {
    Log::Error("Can't find weapon with id {0}", weaponId);
    return 1;
  }
  const WeaponItem& weapon = *slot->Weapon;
  const glm::ivec2 range = weapon.GetDamageByLevel(PlayerData::Instance().GetWeaponLevel(weaponId));
  crit = Rng::Main().Range(0.0f, 100.0f) <= weapon.GetCritChanceByLevel(1);
  // The 64-bit factor makes the products 64-bit too. A crit on 4 to 6 rolls 8 to 12, and an end of
  // 2000000000 doubles to 4000000000 without wrapping before RollBetween limits it to 2147483646.
  const int64_t factor = crit ? 2 : 1;
  return RollBetween(factor * range.x, factor * range.y);
}

// The pointers lead into _weaponSlots and become invalid if that vector reallocates. Setup adds
// slots only while it is empty.
std::vector<WeaponSlot*> WeaponInventory::GetWeaponSlots() {
  std::vector<WeaponSlot*> out;
  for (WeaponSlot& s : _weaponSlots) out.push_back(&s);
  return out;
}

std::shared_ptr<WeaponItem> WeaponInventory::GetEquippedWeaponByWeaponType(WeaponType weaponType) const {
  // The first slot of the type decides, even when it is empty; a later slot of the same type is
  // not consulted.
  for (const WeaponSlot& s : _weaponSlots)
    if (s.WeaponType == weaponType) return s.Weapon;
  return nullptr;
}

int WeaponInventory::GetAvailableAmmo(WeaponType weaponType) {
  auto weapon = GetEquippedWeaponByWeaponType(weaponType);
  Inventory* inventory = FindInventory();
  return weapon && inventory ? inventory->GetAmmoQuantity(weapon->AmmoId) : 0;
}

int WeaponInventory::GetMaxAmmo(WeaponType weaponType) {
  auto weapon = GetEquippedWeaponByWeaponType(weaponType);
  Inventory* inventory = FindInventory();
  return weapon && inventory ? inventory->GetMaxAmmo(weapon->AmmoId) : 0;
}

// A returned slot has a weapon in it, which is why callers use slot->Weapon without a null check.
WeaponSlot* WeaponInventory::SlotWithWeapon(const std::string& weaponId) {
  for (WeaponSlot& s : _weaponSlots)
    if (s.Weapon && s.Weapon->WeaponId == weaponId) return &s;
  return nullptr;
}

// Unlike SlotWithWeapon, this can return an empty slot, so callers check Weapon themselves.
WeaponSlot* WeaponInventory::FirstSlotOf(WeaponType type) {
  for (WeaponSlot& s : _weaponSlots)
    if (s.WeaponType == type) return &s;
  return nullptr;
}

} // namespace game
