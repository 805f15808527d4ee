#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "framework/loot/ScatterSettings.h"
#include "game/Items/Loot/LootMultiTable.h"
#include "game/Items/Loot/SpawnTypes.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Collider;
} // namespace engine

namespace game {

class ItemPickerByTime;
class LootTableScriptableObject;
class SpawnAreaManager;

/// A patch of loot lying in the street: it scatters a roll of its table when the game starts and
/// replaces whatever is left of it on every refill. Nothing of it is saved.
///
/// JSON: {"type": "LootSpawnArea", "_spawnType": "LootTableSO",
///        "_lootTableScriptableObject": "Items/Loot/StreetLoot",
///        "SpawnProperties": {"Shape": "Box", "BoxSize": [12, 0, 8]}}
class LootSpawnArea : public Component, public EventListener<SpawnAreasEvent> {
  SCRAPDAYS_COMPONENT(LootSpawnArea)
public:
  /// Which table is rolled ("LootTable" or "LootTableSO", or 0 / 1).
  SpawnTypes _spawnType = SpawnTypes::LootTable;
  /// The area's own multi-table, rolled with LootTable.
  LootMultiTable _lootTable;
  /// Asset path of the shared table rolled with LootTableSO ("Items/Loot/StreetLoot").
  std::string _lootTableScriptableObject;
  /// How far from the area, in which shape and along which plane pick-ups are scattered; the
  /// minimum normal-axis offset raises every pick-up above its point.
  ScatterSettings SpawnProperties;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const SpawnAreasEvent& e) override;

  /// Removes what is left of the area's loot and rolls again (every refill).
  void OnRefill();
  /// The game start: scatters a roll without clearing first.
  void LoadLoot();

  /// The pick-ups scattered since the last refill that are still lying where they were put.
  int LiveResourceCount() const;

private:
  /// A scattered pick-up and the life of it that this area handed out: a pooled pick-up that was
  /// taken and handed out again elsewhere is no longer this area's.
  struct SpawnedResource {
    Ref<ItemPickerByTime> picker;
    uint32_t serial = 0;
  };
  void SpawnLoot();
  void SpawnResult(const LootTableResultLoot& result, const SpawnAreaManager& manager);
  Vec3 FindPosition(const SpawnAreaManager& manager);
  bool IsFree(const Vec3& candidate, const SpawnAreaManager& manager);
  bool IsOurs(const SpawnedResource& r) const;

  std::vector<SpawnedResource> _spawnedResources;
  std::array<Collider*, 1> _overlapBox{};
  std::shared_ptr<const LootTableScriptableObject> _sharedTable;
};

} // namespace game
