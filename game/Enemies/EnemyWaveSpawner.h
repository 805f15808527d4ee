#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Levels/Enemies/EnemyToSpawn.h"

#include <vector>

namespace engine {
class Camera;
} // namespace engine

namespace game {

class SpawnedEnemy;

/// Throws a wave of enemies at the player on demand (a developer command): each one stands on
/// open ground just beyond an edge of the camera's view and pursues the player at once. The wave's
/// enemies are not pooled: they are children of the spawner, and it destroys them once they are
/// dead and switched off.
///
/// JSON: {"type": "EnemyWaveSpawner", "_enemiesToSpawn": [{"Prefab": "enemies/Zombie", "Count": 5}]}
class EnemyWaveSpawner : public Component {
  SCRAPDAYS_COMPONENT(EnemyWaveSpawner)
public:
  /// Which enemy templates, and how many of each, make one wave.
  std::vector<EnemyToSpawn> _enemiesToSpawn;

  void Configure(const Config& cfg) override;
  void OnStart() override;
  void Update() override;

  /// Spawns one wave.
  void SpawnEnemies();
  /// The app's entry point (F5, --wave): one wave.
  void SpawnWave() { SpawnEnemies(); }
  /// Asks every spawner of the next run for one wave a second after it starts (the app's --wave).
  static void RequestWaveOnStart(bool request) { _waveOnStart = request; }
  /// Every wave of the next runs holds `count` enemies, the templates mixed in the proportions of
  /// their counts (the app's --wave-size); 0 goes back to the counts themselves.
  static void SetWaveSize(int count) { _waveSize = count < 0 ? 0 : count; }
  /// Enemies of every wave still in play.
  const std::vector<Ref<SpawnedEnemy>>& SpawnedEnemies() const { return _spawnedEnemies; }

private:
  void CheckDeadEnemies();
  Vec3 GetEnemyPosition();
  bool CastForGround(Vec3& out);

  std::vector<Ref<SpawnedEnemy>> _spawnedEnemies;
  Ref<Camera> _camera;
  double _lastDeadCheckTime = 0;
  bool _waveKeyWasDown = false;
  bool SpawnOne(const EnemyToSpawn& entry);

  static inline bool _waveOnStart = false;
  static inline int _waveSize = 0;
};

} // namespace game
