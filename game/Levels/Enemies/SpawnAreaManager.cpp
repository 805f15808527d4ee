/*
 * Holds the settings and tutorial gates that spawn areas consult, and passes day changes on to
 * them. "Load" goes out as an event on the bus, while "Refill" walks the scene and calls each area
 * directly. The areas ask the gates and the strong-enemy draw back from here as they build and
 * place their rosters.
 */
#include "game/Levels/Enemies/SpawnAreaManager.h"

#include "engine/core/Rng.h"
#include "engine/scene/Registry.h"
#include "game/Enemies/EnemyTemplate.h"
#include "game/Enemies/GameplayQueries.h"
#include "game/Items/Loot/LootSpawnArea.h"
#include "game/Levels/Enemies/SpawnArea.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"
#include "game/Players/PlayerData.h"

namespace game {

REGISTER_COMPONENT(SpawnAreaManager);

void SpawnAreaManager::Configure(const Config& cfg) {
  Singleton<SpawnAreaManager>::Configure(cfg);
  cfg.Mask("ObstaclesLayers", ObstaclesLayers);
  cfg.Get("CheckRadius", CheckRadius);
  cfg.Mask("EnemyCheckLayers", EnemyCheckLayers);
  cfg.Mask("GroundLayers", GroundLayers);
  cfg.Get("StrongZombiePrefab", StrongZombiePrefab);
  cfg.Get("StrongZombiePrefabSpawnChance", StrongZombiePrefabSpawnChance);
  cfg.Get("WeaponLevelToSpawnStrongZombie", WeaponLevelToSpawnStrongZombie);
  cfg.Mask("LootObstaclesLayers", LootObstaclesLayers);
  cfg.Get("LootCheckRadius", LootCheckRadius);
  if (StrongZombiePrefabSpawnChance > 0 && EnemyTemplate::NameOf(StrongZombiePrefab).empty())
    cfg.Error("StrongZombiePrefab", "a strong-enemy chance is set but '" + StrongZombiePrefab +
                                        "' is not an enemy template; ordinary enemies keep their places");
}

void SpawnAreaManager::OnEnable() { EventBus<GameEvent>::Add(this); }

void SpawnAreaManager::OnDisable() { EventBus<GameEvent>::Remove(this); }

void SpawnAreaManager::OnEvent(const GameEvent& e) {
  // The two routes reach different areas: a SpawnArea listens only between OnEnable and OnDisable,
  // so "Load" passes over a switched-off component that "Refill" still rebuilds.
  if (e.EventName == "Load")
    SpawnAreasEvent::Trigger(SpawnAreasEventType::Loaded);
  else if (e.EventName == "Refill")
    RefillSpawnAreas();
}

// The stage is read at each call and not stored, so an area refused at stage 2 can place its
// enemies at its first check in view after stage 3 begins.
bool SpawnAreaManager::CanSpawnEnemies() const { return PlayerData::Instance().TutorialStage > 2; }

bool SpawnAreaManager::CanSpawnLoot() const { return PlayerData::Instance().TutorialStage > 1; }

bool SpawnAreaManager::NeedToSpawnStrongZombie() const {
  // Tested before the draw, so no random number is used up below the level: with a threshold of 9,
  // level 8 returns here.
  if (GameplayQueries::MaxPlayersLightGunLevel() < WeaponLevelToSpawnStrongZombie) return false;
  // Each call draws anew, so ask once per roster place and keep the answer. A chance of 25 accepts
  // draws up to 25 out of 100, about one place in four.
  return Rng::Main().Range(0.0f, 100.0f) <= StrongZombiePrefabSpawnChance;
}

void SpawnAreaManager::RefillSpawnAreas() {
  World* w = World::Current();
  if (!w) return;
  // Every area whose object is active, also one whose component is switched off; enemies first.
  for (SpawnArea* area : w->GetScene().FindAll<SpawnArea>(false))
    if (area->Object().IsActiveInTree()) area->OnRefill();
  for (LootSpawnArea* area : w->GetScene().FindAll<LootSpawnArea>(false))
    if (area->Object().IsActiveInTree()) area->OnRefill();
}

} // namespace game
