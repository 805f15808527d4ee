#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Levels/Enemies/AreaTypes.h"
#include "game/Levels/Enemies/EnemyToSpawn.h"
#include "game/Levels/Enemies/SpawnAreasEvent.h"
#include "game/Levels/Enemies/SpawnRect.h"

#include <array>
#include <string>
#include <vector>

namespace engine {
class Camera;
class Collider;
} // namespace engine

namespace game {

class SpawnedEnemy;

/// A place in the level that owns a roster of enemies for the day. Once a second it checks
/// whether its collider is in the camera's view: in view (and allowed by the tutorial) it takes
/// its living enemies from the pool and places them; out of view, once every placed enemy has
/// been out of view for a while, it gives them back. Enemies killed are struck off the roster
/// until the next rebuild (game start and every refill).
///
/// JSON: {"type": "SpawnArea", "AreaType": "Rect", "Area": [0, 0, 12, 8],
///        "EnemiesToSpawn": [{"Prefab": "enemies/Zombie", "Count": 3}]}
class SpawnArea : public Component, public EventListener<SpawnAreasEvent> {
  SCRAPDAYS_COMPONENT(SpawnArea)
public:
  /// Rect: random points of the rectangle; List: every enemy at the area's position.
  /// JSON "Rect" / "List" or 0 / 1.
  AreaTypes AreaType = AreaTypes::Rect;
  /// Rect areas only: width along world X and height along world Z, centred on the area (x and y
  /// are not used).
  SpawnRect Area;
  /// The roster's template, in order.
  std::vector<EnemyToSpawn> EnemiesToSpawn;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void Update() override;
  void OnEvent(const SpawnAreasEvent& e) override;

  /// Rebuilds the day's roster (all enemies are given back first); the next frame checks the view.
  void OnRefill();
  /// Places every enemy of the roster.
  void SpawnAliveEnemies();
  /// Gives every placed enemy back to the pool; their names stay on the roster.
  void DeSpawnEnemies();

  /// The day's roster: one name per living enemy, in order.
  const std::vector<std::string>& AliveEnemyNames() const { return _aliveEnemyNames; }
  /// Placed enemies, alive or dead and not collected yet.
  const std::vector<Ref<SpawnedEnemy>>& SpawnedEnemies() const { return _spawnedEnemies; }
  bool SpawnPointIsActive() const { return _spawnPointIsActive; }

private:
  void CheckVisibility();
  bool AllEnemiesCanBeHidden();
  void CheckDeadEnemies();
  Vec3 CalculateEnemyPosition();
  Vec3 CalculatePositionInRect();
  Camera* ViewCamera();

  std::vector<std::string> _aliveEnemyNames;
  std::vector<Ref<SpawnedEnemy>> _spawnedEnemies;
  std::vector<Ref<SpawnedEnemy>> _collected;
  std::array<Collider*, 2> _checkResult{};
  double _timeToDeadCheck = 0;
  bool _spawnPointIsActive = false;
  Ref<Collider> _trigger;
  Ref<Camera> _camera;
  double _timeToCheckSpawn = 0;
  bool _warnedNoCamera = false;
};

} // namespace game
