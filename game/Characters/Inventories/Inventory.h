#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/Base/FaultTally.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/InventoryAmmo.h"
#include "game/Characters/Inventories/PikableItemsType.h"
#include "game/Characters/Inventories/ResourceItem.h"
#include "game/Characters/Inventories/SerializedInventory.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Players/PlayerDataEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

/// Everything the player carries: bottle caps, resources, ammunition per ammunition id and the
/// equipped weapons. It saves "Saves/<object name>.inventory" shortly after every change and
/// reloads it on "Load". There is one in the scene, on an object of its own (not under the
/// player, whose object is off while "Load" is delivered).
class Inventory : public Component, public EventListener<GameEvent>, public EventListener<PlayerDataEvent> {
  SCRAPDAYS_COMPONENT(Inventory)
public:
  using InventoryAmmo = game::InventoryAmmo;

  static constexpr const char* _weaponItemPath = "Items/Weapons/";
  static constexpr const char* _resourceItemPath = "Items/Resources/";
  static constexpr const char* _saveFolderName = "Saves/";
  static constexpr const char* _saveFileExtension = ".inventory";

  /// When false, "Save" and "Load" are ignored ("ResetSaves" and "Refill" still act).
  bool Persistent = true;
  /// Ammunition held, one entry per ammunition-based weapon of the catalogue.
  std::vector<InventoryAmmo> Ammos;
  /// Not read: the default weapons are the catalogue's lowest-ordered ones.
  std::string DefaultFirstWeapon;
  /// Not read, as DefaultFirstWeapon.
  std::string DefaultSecondWeapon;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
  void OnEvent(const PlayerDataEvent& e) override;

  /// The first load has finished (stays true).
  bool InventoryLoaded() const { return _inventoryLoaded; }
  int32_t CurrentBottleCaps() const { return _currentBottleCaps; }

  /// Adds a scavenged resource; raises "Save", then ResourcesChanged.
  void AddItem(PikableItemsType itemsType, int quantity);
  /// Adds caps (negative spends); raises "Save", then BottleCapsChanged.
  void AddBottleCaps(int quantity);
  void Add1000BottleCaps() { AddBottleCaps(1000); }
  /// Empties the carried resources; raises "Save", then ResourcesChanged.
  void ClearResources();
  /// The death penalty: every carried amount is halved (rounded down); nothing is raised.
  void RemoveResourcesOnDeath();

  /// A new list of the carried entries (the entries are shared).
  std::vector<std::shared_ptr<ResourceItem>> GetCurrentResources() const { return _currentResources; }
  std::vector<std::shared_ptr<WeaponItem>> GetEquippedWeapons() const { return _equippedWeapons; }
  /// The first equipped weapon of the type, or null.
  std::shared_ptr<WeaponItem> GetEquippedWeaponByType(WeaponType weaponType) const;
  /// Puts the weapon with this id in place of the equipped one of `weaponType`; raises "Save",
  /// then WeaponEquippedInInventory, also when the id names no weapon (that is logged).
  void EquipWeapon(const std::string& newWeaponId, WeaponType weaponType);
  /// The weapon catalogue, in the store's order.
  std::vector<std::shared_ptr<const WeaponItem>> GetAllAvailableWeapons();
  /// Catalogue weapons the player has unlocked, in catalogue order.
  std::vector<std::shared_ptr<const WeaponItem>> GetAllUnlockedWeapons();

  /// Amount held of an ammunition id; 0 when none.
  int32_t GetAmmoQuantity(const std::string& ammoId) const;
  /// One round less of the first entry with that id; raises "Save".
  void UseAmmo(const std::string& ammoId);
  /// Capacity of the first catalogue weapon with that ammunition at the player's level; 20 when
  /// no weapon uses it.
  int32_t GetMaxAmmo(const std::string& ammoId);
  /// Every entry to its maximum; raises "Save", then AmmoChangedInInventory.
  void RefillAmmo();
  /// One full entry per ammunition-based catalogue weapon (locked ones too).
  void RecreateAmmo();

  /// Writes the file 0.5 s of game time after the last request; `force` writes inside the call
  /// when no write is pending.
  virtual void SaveInventory(bool force);
  virtual void ResetSavedInventory();
  virtual void LoadSavedInventory();
  /// Takes caps, resources, weapons and ammunition from a record (nothing for null). Carried
  /// resources are replaced, so that loading twice does not count them twice.
  virtual void ExtractSerializedInventory(const SerializedInventory* record);
  virtual void FillSerializedInventory(SerializedInventory& record) const;

  /// "<object name>.inventory".
  std::string SaveFileName() const;

private:
  void LoadCatalogues();
  /// The weapon named `weaponId`, or null logged: on its own line, or into `faults` when given.
  std::shared_ptr<WeaponItem> LoadWeapon(const std::string& weaponId, game::FaultTally* faults = nullptr);
  void EquipSaved(const std::vector<std::optional<std::string>>& ids, game::FaultTally& faults);
  void TakeSavedResources(const std::vector<game::SerializedResources>& saved, game::FaultTally& faults);
  void LoadDefaultWeapon();
  std::shared_ptr<const WeaponItem> LowestOrdered(WeaponType type);
  bool CanPersist();
  std::optional<SerializedInventory> ReadFile();
  void WriteFile();
  Routine SaveRoutine(bool force);
  void EndPendingSave(bool write);

  int32_t _currentBottleCaps = 0;
  std::vector<std::shared_ptr<WeaponItem>> _equippedWeapons;
  std::vector<std::shared_ptr<ResourceItem>> _currentResources;
  std::shared_ptr<const WeaponItem> _loadedWeaponItem;
  /// The catalogues are the inventory's own copies, so that they never point into a cleared cache.
  std::vector<std::shared_ptr<const WeaponItem>> _allWeapons;
  std::vector<std::shared_ptr<const ResourceItem>> _allResources;
  /// File names of the weapon folder, sorted: an id from a save is looked up here, not on disk.
  std::vector<std::string> _weaponFiles;
  bool _inventoryLoaded = false;
  double _timeToSave = 0;
  bool _savingInProgress = false;
  RoutineId _saveRoutine;
  std::string _refusedName;
};

} // namespace game
