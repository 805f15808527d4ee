/*
 * Scatters a table roll around the object and remembers which pick-ups it placed. Enabling
 * subscribes to area events; a Loaded event or a call to OnRefill leads to SpawnLoot, which needs
 * the manager's consent before it rolls. Each result then takes a pooled pick-up, gets a position
 * and is recorded with its spawn serial, which later decides what a refill may remove.
 */
#include "game/Items/Loot/LootSpawnArea.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/loot/Scatter.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/Loot/LootTableScriptableObject.h"
#include "game/Items/PickupPool.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Utility/NavMeshUtility.h"

namespace game {

REGISTER_COMPONENT(LootSpawnArea);

namespace {
const std::string InstantiateMessage = "OnInstantiate";
constexpr int PlacementAttempts = 5;
// A point counts as reachable when a path leads from it this far along world forward.
constexpr float ReachProbe = 0.5f;
} // namespace

void LootSpawnArea::Configure(const Config& cfg) {
  cfg.OneOf("_spawnType", _spawnType, {{"LootTable", SpawnTypes::LootTable}, {"LootTableSO", SpawnTypes::LootTableSO}},
            true);
  cfg.Get("_lootTable", _lootTable);
  cfg.Get("_lootTableScriptableObject", _lootTableScriptableObject);
  cfg.Get("SpawnProperties", SpawnProperties);
  // The shared table is loaded only in this mode. If it stays null, SpawnLoot treats that as no
  // results.
  if (_spawnType == SpawnTypes::LootTableSO) {
    if (_lootTableScriptableObject.empty())
      cfg.Error("_lootTableScriptableObject", "is not set; this area scatters nothing");
    else if (!(_sharedTable = Assets::Load<LootTableScriptableObject>(_lootTableScriptableObject)))
      cfg.Error("_lootTableScriptableObject", "'" + _lootTableScriptableObject + "' could not be loaded");
  }
}

void LootSpawnArea::OnCreate() {
  // Room for a usual roll, so that refills reuse the list.
  _spawnedResources.reserve(8);
}

void LootSpawnArea::OnEnable() { EventBus<SpawnAreasEvent>::Add(this); }

void LootSpawnArea::OnDisable() { EventBus<SpawnAreasEvent>::Remove(this); }

void LootSpawnArea::OnEvent(const SpawnAreasEvent& e) {
  if (e.EventType == SpawnAreasEventType::Loaded) LoadLoot();
}

void LootSpawnArea::LoadLoot() { SpawnLoot(); }

bool LootSpawnArea::IsOurs(const SpawnedResource& r) const {
  const ItemPickerByTime* p = r.picker.Get();
  // A pick-up recorded with serial 4 that now reports 5 has been handed out again, so it fails
  // here even though it is active.
  return p && p->SpawnSerial() == r.serial && p->Object().ActiveSelf() && !p->Object().Destroying();
}

int LootSpawnArea::LiveResourceCount() const {
  int n = 0;
  // IsOurs comes first because it also rules out a null picker. A pick-up already marked Picked
  // but still active is ours, yet not counted.
  for (const SpawnedResource& r : _spawnedResources) n += IsOurs(r) && !r.picker->Picked;
  return n;
}

void LootSpawnArea::OnRefill() {
  // Picked ones that are still active are removed as well. This happens before SpawnLoot asks the
  // manager, so a refusal there leaves the area empty.
  for (const SpawnedResource& r : _spawnedResources)
    if (IsOurs(r)) PickupPool::Remove(r.picker->Object());
  _spawnedResources.clear();
  SpawnLoot();
}

void LootSpawnArea::SpawnLoot() {
  const SpawnAreaManager* manager = SpawnAreaManager::Instance();
  if (!manager || !manager->CanSpawnLoot()) return;
  const auto results = _spawnType == SpawnTypes::LootTable ? _lootTable.GetLoots()
                                                           : (_sharedTable ? _sharedTable->GetLoots() : std::nullopt);
  if (!results) return;
  for (const LootTableResultLoot& result : *results) SpawnResult(result, *manager);
}

void LootSpawnArea::SpawnResult(const LootTableResultLoot& result, const SpawnAreaManager& manager) {
  SceneObject* copy = PickupPool::Take(result.ItemPicker());
  if (!copy) return;
  const Vec3 spot = FindPosition(manager);
  copy->GetTransform().SetPosition(spot + math::Up * SpawnProperties.NormalAxisMinimumOffset);
  ItemPickerByTime* picker = copy->Get<ItemPickerByTime>();
  if (picker) picker->SetQuantity(result.Quantity());
  // Sent once position and quantity are set, so that handlers find both in place.
  copy->SendNamedMessage(InstantiateMessage);
  // A copy without an ItemPickerByTime is placed but not recorded, so a refill leaves it alone.
  if (picker) _spawnedResources.push_back({picker, picker->SpawnSerial()});
}

Vec3 LootSpawnArea::FindPosition(const SpawnAreaManager& manager) {
  const Vec3 centre = GetTransform().Position();
  Vec3 candidate = centre;
  // Stops at the first free point. If all five tries fail, the last candidate is used anyway, so a
  // crowded area still gets its full roll.
  for (int i = 0; i < PlacementAttempts; ++i) {
    candidate = Scatter::Point(centre, SpawnProperties);
    if (IsFree(candidate, manager)) break;
  }
  return candidate;
}

bool LootSpawnArea::IsFree(const Vec3& candidate, const SpawnAreaManager& manager) {
  const Vec3 half(manager.LootCheckRadius);
  // A mask of 0 skips the obstacle test. The buffer holds a single collider because one hit is
  // enough to reject the point. The box extends the radius to each side, so 0.5 tests a cube 1
  // unit wide.
  if (manager.LootObstaclesLayers != 0 &&
      Physics::OverlapBox(candidate, half, math::Identity, _overlapBox, manager.LootObstaclesLayers) > 0)
    return false;
  return NavMeshUtility::CanBeReachedOnNavmesh(candidate, candidate + math::Forward * ReachProbe);
}

} // namespace game
