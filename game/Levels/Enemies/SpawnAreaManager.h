#pragma once
#include "engine/core/EventBus.h"
#include "engine/scene/Layers.h"
#include "game/Base/GameEvent.h"
#include "game/Base/Singleton.h"

#include <string>

namespace game {

/// The rules every spawn area shares: when the tutorial lets enemies and loot appear, the layers
/// and radii of the placement tests, and when a strong enemy takes an ordinary one's place. It
/// turns "Load" into SpawnAreasEvent(Loaded) and "Refill" into a refill of every active area.
class SpawnAreaManager : public Singleton<SpawnAreaManager>, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(SpawnAreaManager)
public:
  /// Layers whose colliders block an enemy position. JSON: layer names or a mask.
  LayerMask ObstaclesLayers = 0;
  /// Radius of the obstacle sphere tested at a candidate enemy position, units.
  float CheckRadius = 1;
  /// Layers the wave spawner's sphere cast tests.
  LayerMask EnemyCheckLayers = 0;
  /// Layers that count as ground for the wave spawner.
  LayerMask GroundLayers = 0;
  /// Template id of the strong enemy; its name needs a pool setting.
  std::string StrongZombiePrefab;
  /// Chance, in percent, that a roster place becomes a strong enemy once the level allows it.
  float StrongZombiePrefabSpawnChance = 0;
  /// Light-gun level from which strong enemies can appear.
  int WeaponLevelToSpawnStrongZombie = 9;
  /// Layers whose colliders block a loot position.
  LayerMask LootObstaclesLayers = 0;
  /// Half-size of the box tested for obstacles at a candidate loot position, units.
  float LootCheckRadius = 1;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;

  /// Enemies may appear from tutorial stage 3 on.
  bool CanSpawnEnemies() const;
  /// Loot may appear from tutorial stage 2 on.
  bool CanSpawnLoot() const;
  /// Whether this roster place becomes a strong enemy (draws only once the level allows it).
  bool NeedToSpawnStrongZombie() const;
  /// Rebuilds every spawn area, then every loot area, whose object is active, in scene order.
  void RefillSpawnAreas();
};

} // namespace game
