#pragma once
#include "../../GameTest.h"
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/Characters/Inventories/WeaponInventoryEvent.h"

#include <string>
#include <vector>

namespace game {

/// Records the inventory's bus traffic as short texts: "Save", "Res:1", "Weap:7".
struct BusLog : EventListener<GameEvent>, EventListener<ResourcesInventoryEvent>, EventListener<WeaponInventoryEvent> {
  std::vector<std::string> seen;
  /// Per entry of `seen`: the weapon inventory a WeaponInventoryEvent carried, else null.
  std::vector<const WeaponInventory*> sources;
  BusLog();
  ~BusLog() override;
  void OnEvent(const GameEvent& e) override;
  void OnEvent(const ResourcesInventoryEvent& e) override;
  void OnEvent(const WeaponInventoryEvent& e) override;
  int Count(const std::string& s) const;
  /// Index of the first entry equal to `s`, or -1.
  int IndexOf(const std::string& s) const;
  void Clear() { seen.clear(), sources.clear(); }
};

/// A small private catalogue: melee "Knife" (order 1) and "Bat" (2); firearms "Gun" (order 3,
/// ammunition "g", capacities 10 and 15), "Sidearm" (order 3 too, after Gun in store order, "s")
/// and "Rifle" (order 5, "r", 30); resources Scrap, Pharma, Food. Every weapon has a template.
class InventoryTest : public GameTest {
protected:
  void SetUp() override;
  Inventory* MakeInventory(const std::string& name = "Inventory", bool persistent = true);
  /// Raises "Load" as the game start does.
  void Load() { GameEvent::Trigger("Load"); }
  nlohmann::json InventoryFile(const std::string& name = "Inventory") const;
  static nlohmann::json Level(int lo, int hi, int ammo, float crit = 0);
  void PutWeapon(const std::string& id, const char* type, int order, const std::string& ammo, nlohmann::json levels);
};

} // namespace game
