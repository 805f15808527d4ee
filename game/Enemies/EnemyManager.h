#pragma once
#include "game/Base/Singleton.h"
#include "game/Enemies/EnemyPool.h"
#include "game/Enemies/EnemyPoolEntity.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class SpawnedEnemy;

/// Keeps one pool of ready enemies per enemy name, filled when the manager is created, so that
/// spawners bring enemies into the world without creating objects in play. Pools grow by one
/// enemy when they run dry and never shrink; the manager never destroys an enemy it created.
///
/// JSON: {"type": "EnemyManager", "_poolSettings": [{"EnemyPrefab": "enemies/Zombie", "InitialSize": 10}]}
class EnemyManager : public Singleton<EnemyManager> {
  SCRAPDAYS_COMPONENT(EnemyManager)
public:
  /// Pool settings in order; for a name several settings share, the first one wins.
  std::vector<EnemyPoolEntity> _poolSettings;

  void Configure(const Config& cfg) override;

  /// An idle enemy of that name, still despawned and under the manager (placing it is the
  /// caller's job); null when there is no pool of that name or it can't grow.
  SpawnedEnemy* SpawnEnemy(std::string_view id);
  /// Gives an enemy back to the pool of its name (the caller despawns it first); an enemy of a
  /// known name that the pool did not create is taken in too. Unknown names are left alone.
  void DespawnEnemy(SpawnedEnemy* spawnedEnemy);

  /// The pool of a name, or null (for tests and the debug overlay).
  const EnemyPool* Pool(std::string_view id) const;

protected:
  void OnAwake() override;

private:
  void ReadSetting(const Config& cfg, const nlohmann::json& j);
  void Initialize();
  SpawnedEnemy* InstantiateEnemy(const nlohmann::json& enemyTemplate);
  const EnemyPoolEntity* SettingFor(std::string_view id) const;

  std::map<std::string, EnemyPool, std::less<>> _enemyPool;
};

} // namespace game
