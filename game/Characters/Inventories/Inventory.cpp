/*
 * Keeps the player's caps, resources, ammunition and equipped weapons, and moves them to and from
 * a save file. Changes reach the file indirectly: methods such as AddItem raise the game event
 * "Save", which OnEvent answers with SaveInventory, so that a burst of changes can share one
 * delayed write. Loading goes from ReadFile through ExtractSerializedInventory, which matches
 * saved ids against the catalogues that LoadCatalogues fills on demand. The player record has to
 * be loaded before the inventory, because ammunition capacities depend on its weapon levels.
 */
#include "game/Characters/Inventories/Inventory.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Base/DebouncedWrite.h"
#include "game/Base/FaultTally.h"
#include "game/Base/Saturating.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <limits>

namespace game {

REGISTER_COMPONENT(Inventory);

namespace {
constexpr double SaveDelay = 0.5;
constexpr int32_t DefaultMaxAmmo = 20;

using game::SaturatingAdd;
} // namespace

void Inventory::Configure(const Config& cfg) {
  cfg.Get("Persistent", Persistent);
  cfg.Get("DefaultFirstWeapon", DefaultFirstWeapon);
  cfg.Get("DefaultSecondWeapon", DefaultSecondWeapon);
}

void Inventory::OnEnable() {
  EventBus<GameEvent>::Add(this);
  EventBus<PlayerDataEvent>::Add(this);
}

void Inventory::OnDisable() {
  EventBus<GameEvent>::Remove(this);
  EventBus<PlayerDataEvent>::Remove(this);
}

void Inventory::OnEvent(const GameEvent& e) {
  if (e.EventName == "Save") {
    if (Persistent) SaveInventory(false);
  } else if (e.EventName == "Load") {
    if (!Persistent) return;
    // Capacities computed while loading read the weapon levels: the player record loads first,
    // whichever of the two got the event first.
    PlayerData::Instance().HandleLoadEvent(e);
    LoadSavedInventory();
  } else if (e.EventName == "ResetSaves") {
    ResetSavedInventory();
  } else if (e.EventName == "Refill") {
    RefillAmmo();
  }
}

void Inventory::OnEvent(const PlayerDataEvent& e) {
  // A new level can change what GetMaxAmmo returns, so the amounts are brought up to date; this
  // refills the ammunition of every weapon, not just the upgraded one.
  if (e.EventType == PlayerDataEventType::WeaponLevelBought) RefillAmmo();
}

void Inventory::LoadCatalogues() {
  // Each catalogue is filled once and then kept, so calling this at the top of any method that
  // needs one costs little. The file list belongs to the weapon catalogue and is taken together
  // with it.
  if (_allWeapons.empty()) {
    for (const auto& w : Assets::LoadAll<WeaponItem>(_weaponItemPath)) _allWeapons.push_back(w->Copy());
    _weaponFiles = Assets::List(_weaponItemPath);
  }
  if (_allResources.empty())
    for (const auto& r : Assets::LoadAll<ResourceItem>(_resourceItemPath)) _allResources.push_back(r->Copy());
}

// Looks for a carried entry of this kind and adds to it; the first pick-up of a kind instead
// copies its definition from the catalogue and sets the amount on the copy, leaving the definition
// untouched. A kind without a definition adds nothing, yet both events are still raised.
void Inventory::AddItem(PikableItemsType itemsType, int quantity) {
  auto it = std::find_if(_currentResources.begin(), _currentResources.end(),
                         [&](const auto& r) { return r->ItemType == itemsType; });
  if (it != _currentResources.end()) {
    (*it)->Quantity = SaturatingAdd((*it)->Quantity, quantity);
  } else {
    LoadCatalogues();
    for (auto& def : _allResources)
      if (def->ItemType == itemsType) {
        auto copy = def->Copy();
        copy->Quantity = quantity;
        _currentResources.push_back(std::move(copy));
        break;
      }
  }
  GameEvent::Trigger("Save");
  ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType::ResourcesChanged);
}

void Inventory::AddBottleCaps(int quantity) {
  _currentBottleCaps = SaturatingAdd(_currentBottleCaps, quantity);
  GameEvent::Trigger("Save");
  ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType::BottleCapsChanged);
}

void Inventory::ClearResources() {
  _currentResources.clear();
  GameEvent::Trigger("Save");
  ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType::ResourcesChanged);
}

void Inventory::RemoveResourcesOnDeath() {
  // Integer division drops the remainder: 7 becomes 3 and 1 becomes 0. An entry that reaches 0
  // stays in the list.
  for (auto& r : _currentResources) r->Quantity /= 2;
}

std::shared_ptr<WeaponItem> Inventory::GetEquippedWeaponByType(WeaponType weaponType) const {
  for (auto& w : _equippedWeapons)
    if (w->WeaponType == weaponType) return w;
  return nullptr;
}

std::vector<std::shared_ptr<const WeaponItem>> Inventory::GetAllAvailableWeapons() {
  LoadCatalogues();
  return _allWeapons;
}

std::vector<std::shared_ptr<const WeaponItem>> Inventory::GetAllUnlockedWeapons() {
  LoadCatalogues();
  const auto& unlocked = PlayerData::Instance().UnclockedWeapons;
  std::vector<std::shared_ptr<const WeaponItem>> out;
  for (auto& w : _allWeapons)
    if (std::find(unlocked.begin(), unlocked.end(), w->WeaponId) != unlocked.end()) out.push_back(w);
  return out;
}

int32_t Inventory::GetAmmoQuantity(const std::string& ammoId) const {
  for (auto& a : Ammos)
    if (a.AmmoId == ammoId) return a.Quantity;
  return 0;
}

void Inventory::UseAmmo(const std::string& ammoId) {
  for (auto& a : Ammos)
    if (a.AmmoId == ammoId) {
      a.Quantity = SaturatingAdd(a.Quantity, -1);
      break;
    }
  GameEvent::Trigger("Save");
}

int32_t Inventory::GetMaxAmmo(const std::string& ammoId) {
  LoadCatalogues();
  // The first match decides: with two weapons sharing an ammunition id, the level of the one
  // earlier in the catalogue sets the capacity.
  for (auto& w : _allWeapons)
    if (w->AmmoId == ammoId) return w->GetCapacityByLevel(PlayerData::Instance().GetWeaponLevel(w->WeaponId));
  return DefaultMaxAmmo;
}

void Inventory::RecreateAmmo() {
  LoadCatalogues();
  Ammos.clear();
  for (auto& w : _allWeapons)
    if (w->IsAmmoBased()) Ammos.push_back({w->AmmoId, GetMaxAmmo(w->AmmoId)});
}

void Inventory::RefillAmmo() {
  for (auto& a : Ammos) a.Quantity = GetMaxAmmo(a.AmmoId);
  GameEvent::Trigger("Save");
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::AmmoChangedInInventory, nullptr);
}

// Checks the id against the folder's file names, loads the definition and hands out a fresh copy,
// so that an equipped weapon is never the same object as a catalogue entry. The binary search
// relies on _weaponFiles being sorted. Callers must handle null, which is returned after the
// failure has been reported.
std::shared_ptr<WeaponItem> Inventory::LoadWeapon(const std::string& weaponId, game::FaultTally* faults) {
  LoadCatalogues();
  const std::string path = _weaponItemPath + weaponId;
  // Ids come from the save file: checked before they become a path, and only names the weapon
  // folder holds reach the disk (a file of a million unknown ids must not mean a million looks).
  const bool known =
      Assets::IsValidId(weaponId) && std::binary_search(_weaponFiles.begin(), _weaponFiles.end(), weaponId);
  const std::shared_ptr<const WeaponItem> def =
      known && Assets::LoadJson(path) ? Assets::Load<WeaponItem>(path) : nullptr;
  if (!def) {
    // An id that failed the check is shown escaped: it must not be able to forge log lines.
    const std::string shown = Assets::IsValidId(weaponId) ? weaponId : fmt::format("{:?}", weaponId);
    const std::string message =
        fmt::format("[Inventory] Couldn't find any inventory item to load at {0} named {1}. Make sure every weapon "
                    "definition is named after its WeaponId, and reset saved inventories after renaming one",
                    _weaponItemPath, shown);
    // A caller that goes through a whole list passes a tally to collect the failures; a single
    // lookup logs its own line.
    if (faults)
      faults->Add("unknown weapon", message);
    else
      Log::Error("{0}.", message);
    return nullptr;
  }
  _loadedWeaponItem = def->Copy();
  return def->Copy();
}

void Inventory::EquipWeapon(const std::string& newWeaponId, WeaponType weaponType) {
  // The old weapon is removed only once the new one has loaded, so an unknown id leaves the
  // equipped weapons as they were. The slot is chosen by weaponType rather than by the loaded
  // weapon's own type, so callers should pass the type that belongs to the id.
  if (auto weapon = LoadWeapon(newWeaponId)) {
    auto old = std::find_if(_equippedWeapons.begin(), _equippedWeapons.end(),
                            [&](const auto& w) { return w->WeaponType == weaponType; });
    if (old != _equippedWeapons.end()) _equippedWeapons.erase(old);
    _equippedWeapons.push_back(std::move(weapon));
  }
  GameEvent::Trigger("Save");
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::WeaponEquippedInInventory, nullptr);
}

std::shared_ptr<const WeaponItem> Inventory::LowestOrdered(WeaponType type) {
  std::shared_ptr<const WeaponItem> best;
  // The strict comparison lets the earlier catalogue entry win a tie. The catalogue isn't loaded
  // here, so the caller has to do that first; null means that no weapon has this type.
  for (auto& w : _allWeapons)
    if (w->WeaponType == type && (!best || w->WorkbanchListOrder < best->WorkbanchListOrder)) best = w;
  return best;
}

void Inventory::LoadDefaultWeapon() {
  LoadCatalogues();
  auto melee = LowestOrdered(WeaponType::Melee);
  auto light = LowestOrdered(WeaponType::LightShooting);
  if (melee) EquipWeapon(melee->WeaponId, melee->WeaponType);
  if (light) EquipWeapon(light->WeaponId, light->WeaponType);
}

std::string Inventory::SaveFileName() const { return Object().Name() + _saveFileExtension; }

bool Inventory::CanPersist() {
  const std::string& name = Object().Name();
  if (SaveStore::IsValidName(name) && SaveStore::IsValidName(SaveFileName())) return true;
  // Remembering the refused name limits the error to one line per name, although each save and
  // load asks again. A change to another unusable name is logged anew.
  if (_refusedName != name) {
    _refusedName = name;
    LogError(StaticTypeName, "the object name can't name a file in {0}; this inventory is not saved or loaded.",
             _saveFolderName);
  }
  return false;
}

void Inventory::SaveInventory(bool force) {
  // The deadline moves on every request, even when a write is already pending and the next line
  // returns. Requests at 10.0 and 10.3 s of game time thus lead to one write, due at 10.8 s.
  _timeToSave = Time::GameTime() + SaveDelay;
  if (_savingInProgress) return;
  // A switched-off inventory can't wait across frames: what was asked for is written now.
  if (!IsActiveAndEnabled()) {
    WriteFile();
    return;
  }
  _saveRoutine = StartRoutine(SaveRoutine(force));
}

Routine Inventory::SaveRoutine(bool force) {
  return DebouncedWrite(
      _savingInProgress, _timeToSave, force, [this] { WriteFile(); }, [this] { EndPendingSave(true); });
}

// Ends the delayed write early, either by writing now or by dropping it, and does nothing when
// none is pending. The routine is stopped first so that it can't write again later, and the flag
// is cleared so that the next request can start a new routine.
void Inventory::EndPendingSave(bool write) {
  if (!_savingInProgress) return;
  StopRoutine(_saveRoutine);
  _savingInProgress = false;
  if (write) WriteFile();
}

void Inventory::WriteFile() {
  if (!CanPersist()) return;
  SerializedInventory record;
  FillSerializedInventory(record);
  SaveStore::Save(_saveFolderName, SaveFileName(), record.ToJson());
}

std::optional<SerializedInventory> Inventory::ReadFile() {
  if (!CanPersist()) return std::nullopt;
  std::optional<nlohmann::json> j = SaveStore::Load(_saveFolderName, SaveFileName());
  if (!j) return std::nullopt;
  return SerializedInventory::FromJson(*j, std::string(_saveFolderName) + SaveFileName());
}

void Inventory::FillSerializedInventory(SerializedInventory& record) const {
  record.CurrentBottleCaps = _currentBottleCaps;
  // The lists are created even when they stay empty, because an empty list and an absent one load
  // differently: an empty EquippedWeaponIds equips nothing, while an absent one brings in the
  // default weapons.
  record.SerializedResources.emplace();
  for (auto& r : _currentResources) record.SerializedResources->push_back({r->ResourceId, r->Quantity});
  record.EquippedWeaponIds.emplace();
  for (auto& w : _equippedWeapons)
    record.EquippedWeaponIds->push_back(w->WeaponId.empty() ? std::nullopt : std::optional(w->WeaponId));
  record.AmmoIds.emplace();
  record.AmmoQuantity.emplace();
  for (auto& a : Ammos) {
    // An entry without an id is stored as null with amount 0 instead of being skipped, so that
    // position i means the same entry in both lists.
    record.AmmoIds->push_back(a.AmmoId.empty() ? std::nullopt : std::optional(a.AmmoId));
    record.AmmoQuantity->push_back(a.AmmoId.empty() ? 0 : a.Quantity);
  }
}

// Absent parts are handled one by one: without a resource list the carried resources stay, without
// a weapon list the defaults are equipped, and without ammunition ids full entries are created.
// The catalogues must be loaded before TakeSavedResources, which searches _allResources directly.
void Inventory::ExtractSerializedInventory(const SerializedInventory* record) {
  if (!record) return;
  LoadCatalogues();
  _currentBottleCaps = record->CurrentBottleCaps;
  game::FaultTally faults(std::string(_saveFolderName) + SaveFileName());
  if (record->SerializedResources) TakeSavedResources(*record->SerializedResources, faults);
  if (record->EquippedWeaponIds)
    EquipSaved(*record->EquippedWeaponIds, faults);
  else
    LoadDefaultWeapon();
  Ammos.clear();
  if (record->AmmoIds && !record->AmmoIds->empty()) {
    const auto& ids = *record->AmmoIds;
    for (size_t i = 0; i < ids.size(); ++i) {
      // A shorter quantity list (a damaged file) counts the missing amounts as 0.
      const bool has = record->AmmoQuantity && i < record->AmmoQuantity->size();
      // Ids and amounts are paired by position: three ids with the single amount 5 give 5, 0 and
      // 0.
      Ammos.push_back({ids[i].value_or(""), has ? (*record->AmmoQuantity)[i] : 0});
    }
  } else {
    RecreateAmmo();
  }
}

// Rebuilds the carried list from the saved entries, matching by ResourceId where AddItem matches
// by kind. Entries already taken are searched before the catalogue, so amounts of 3 and 4 for the
// same known resource end as one entry of 7.
void Inventory::TakeSavedResources(const std::vector<game::SerializedResources>& saved, game::FaultTally& faults) {
  _currentResources.clear();
  for (auto& entry : saved) {
    auto held = std::find_if(_currentResources.begin(), _currentResources.end(),
                             [&](const auto& r) { return r->ResourceId == entry.ResourceId; });
    // One entry per resource: a repeated one adds up, as picking it up again would.
    if (held != _currentResources.end()) {
      (*held)->Quantity = SaturatingAdd((*held)->Quantity, entry.Quantity);
      faults.Add("repeated resource", fmt::format("'SerializedResources' names {0:?} more than once; the amounts "
                                                  "were added",
                                                  entry.ResourceId));
      continue;
    }
    auto def = std::find_if(_allResources.begin(), _allResources.end(),
                            [&](const auto& r) { return r->ResourceId == entry.ResourceId; });
    if (def == _allResources.end()) {
      faults.Add("unknown resource", fmt::format("'SerializedResources' names the unknown resource {0:?}; it was "
                                                 "left out",
                                                 entry.ResourceId));
      continue;
    }
    auto copy = (*def)->Copy();
    copy->Quantity = entry.Quantity;
    _currentResources.push_back(std::move(copy));
  }
}

void Inventory::EquipSaved(const std::vector<std::optional<std::string>>& ids, game::FaultTally& faults) {
  // Equipping replaces the weapon of the same type, so only the last id of each type counts: the
  // others are checked but not equipped, which keeps a long list from sending an event each.
  std::vector<std::shared_ptr<WeaponItem>> last;
  for (const auto& id : ids) {
    auto weapon = LoadWeapon(id.value_or(""), &faults);
    if (!weapon) continue;
    // For saved weapons A (melee), B (light) and C (melee), C pushes out A, and B and C are left
    // to be equipped in that order.
    std::erase_if(last, [&](const auto& w) { return w->WeaponType == weapon->WeaponType; });
    last.push_back(std::move(weapon));
  }
  for (auto& weapon : last) EquipWeapon(weapon->WeaponId, weapon->WeaponType);
}

void Inventory::LoadSavedInventory() {
  // A requested save is written before the file is read again, so that a reload keeps it.
  EndPendingSave(true);
  std::optional<SerializedInventory> record = ReadFile();
  ExtractSerializedInventory(record ? &*record : nullptr);
  // Without a readable record the inventory starts over with default weapons, no caps and no
  // resources. ExtractSerializedInventory did nothing for the null above, so all of this has to be
  // set here.
  if (!record) {
    LoadDefaultWeapon();
    _currentBottleCaps = 0;
    _currentResources.clear();
    // EquipWeapon has raised "Save" by now, so a write may already be pending; in that case this
    // call only moves its deadline.
    SaveInventory(true);
  }
  // Ammunition is full after every load: this replaces the amounts taken from the record with the
  // capacities at the current weapon levels.
  RecreateAmmo();
  // Set before the events go out, so that a listener asking InventoryLoaded() already gets true.
  _inventoryLoaded = true;
  WeaponInventoryEvent::Trigger(WeaponInventoryEventType::InventoryLoaded, nullptr);
  ResourcesInventoryEvent::Trigger(ResourcesInventoryEventType::InventoryLoaded);
}

void Inventory::ResetSavedInventory() {
  EndPendingSave(false); // the old inventory must not come back after the reset
  if (CanPersist()) SaveStore::Delete(_saveFolderName, SaveFileName());
  // With the file deleted, loading takes the path for a missing record, which restores the
  // starting state and raises the loaded events for listeners.
  LoadSavedInventory();
  Log::Info("save file deleted");
}

} // namespace game
