#pragma once
#include "game/Characters/Inventories/WeaponLevel.h"
#include "game/Characters/Inventories/WeaponType.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace framework {
class Character;
} // namespace framework

namespace game {

class Inventory;

/// A weapon definition, read from "Items/Weapons/<WeaponId>". Definitions are never changed:
/// the inventory holds its own copies (Copy()).
class WeaponItem {
public:
  /// Order in the workbench list; the lowest of each type is a new player's weapon.
  int32_t WorkbanchListOrder = 1;
  /// Kept from the generic item shape; not read.
  int32_t Quantity = 1;
  /// Unique id; the asset's name, the key of the weapon's level and of its unlock.
  std::string WeaponId;
  /// Ammunition used; empty: none.
  std::string AmmoId;
  /// Name shown on the workbench.
  std::string ItemName;
  /// Not read by the game logic.
  std::string ShortDescription;
  /// Not read by the game logic.
  std::string Description;
  /// Sprite of the workbench row and the equipped-weapons HUD.
  std::string Icon;
  /// Template of a pick-up; not read by the game logic.
  std::string Prefab;
  /// Throw settings for a drop; not read by the game logic.
  nlohmann::json DropProperties;
  /// Not read by the game logic.
  std::string DroppedSound;
  /// Template the weapon handler instantiates on equip ("weapons/Club").
  std::string EquippableWeapon;
  /// Which weapon handler takes the weapon (matched against the handler's id).
  int32_t HandleWeaponID = 1;
  /// Slot of the weapon.
  game::WeaponType WeaponType = game::WeaponType::Melee;
  /// Bottle caps to unlock the weapon at the workbench.
  int32_t UnlockCost = 500;

  WeaponItem() = default;
  WeaponItem(const WeaponItem&) = default;
  WeaponItem(WeaponItem&&) = default;
  WeaponItem& operator=(const WeaponItem&) = default;
  WeaponItem& operator=(WeaponItem&&) = default;
  virtual ~WeaponItem() = default;

  /// True when the weapon uses ammunition (AmmoId not empty).
  bool IsAmmoBased() const { return !AmmoId.empty(); }
  /// True for no item or one without an id.
  static bool IsNull(const WeaponItem* item) { return !item || item->WeaponId.empty(); }

  /// A new, independent instance with the same values and asset name.
  virtual std::shared_ptr<WeaponItem> Copy() const;
  /// Puts the weapon's template into the character's matching weapon handler; always true.
  virtual bool Equip(Character* character);
  /// Empties the character's matching weapon handler; false without a character.
  virtual bool UnEquip(Character* character);
  /// Kept from the generic item shape; nothing in the game calls them.
  virtual void SpawnPrefab() {}
  virtual bool Pick() { return true; }
  virtual bool Use() { return true; }
  virtual void Swap() {}
  virtual bool Drop() { return true; }
  Inventory* GetTargetInventory() const { return nullptr; }

  /// Level lookups: numbers count from 1; above the last level the last one answers, below 1 the
  /// first one does. A missing level record answers (1, 1), -1, 0 and 0.
  glm::ivec2 GetDamageByLevel(int levelNumber) const;
  int32_t GetCapacityByLevel(int levelNumber) const;
  float GetCritChanceByLevel(int levelNumber) const;
  int32_t GetCostByLevel(int levelNumber) const;
  /// True from the last level up.
  bool IsLastLevel(int levelNumber) const;

  const std::vector<std::optional<WeaponLevel>>& Levels() const { return _levels; }
  const std::string& AssetName() const { return _assetName; }

  /// Reads a definition; false with the reason when a field is missing or malformed.
  static bool FromAsset(const nlohmann::json& j, const std::string& name, WeaponItem& out, std::string& error);

protected:
  /// Hands `newWeapon` (a template id, or empty for none) to the last weapon handler of the
  /// character and its children whose id is HandleWeaponID.
  virtual void EquipWeapon(const std::string& newWeapon, Character* character);

private:
  const std::optional<WeaponLevel>* LevelAt(int levelNumber) const;
  /// Level 1 first; at least one entry. A null entry is a missing level record.
  std::vector<std::optional<WeaponLevel>> _levels;
  std::string _assetName;
};

} // namespace game
