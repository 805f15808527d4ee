/*
 * Keeps a pool of enemies per enemy name, so that spawning can reuse objects. Configure reads the
 * pool settings, and OnAwake then builds each pool with its initial number of idle enemies.
 * SpawnEnemy moves an enemy from the idle stack to the spawned list, building a new one when the
 * stack is empty, and DespawnEnemy moves it back. The pools hold Refs, so an enemy destroyed
 * elsewhere reads as null.
 */
#include "game/Enemies/EnemyManager.h"

#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "game/Enemies/EnemyTemplate.h"
#include "game/Enemies/SpawnedEnemy.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(EnemyManager);

void EnemyManager::Configure(const Config& cfg) {
  Singleton<EnemyManager>::Configure(cfg);
  // Without the key the current settings stay. They are also kept when the value is not a list,
  // because the clear comes after that check.
  if (!cfg.Has("_poolSettings")) return;
  const nlohmann::json& list = cfg.Json()["_poolSettings"];
  if (!list.is_array()) {
    cfg.Error("_poolSettings", "must be a list of pool settings");
    return;
  }
  _poolSettings.clear();
  for (const nlohmann::json& j : list) ReadSetting(cfg, j);
}

void EnemyManager::ReadSetting(const Config& cfg, const nlohmann::json& j) {
  EnemyPoolEntity s;
  // A malformed setting throws during conversion; catching it here drops that one setting and lets
  // the others load.
  try {
    j.get_to(s);
  } catch (const std::exception& e) {
    cfg.Error("_poolSettings", std::string("a setting is left out: ") + e.what());
    return;
  }
  if (s.EnemyName().empty()) {
    cfg.Error("_poolSettings", s.EnemyPrefab.dump() + " is not an enemy template with a SpawnedEnemy name");
    return;
  }
  _poolSettings.push_back(std::move(s));
}

void EnemyManager::OnAwake() { Initialize(); }

void EnemyManager::Initialize() {
  _enemyPool.clear();
  for (const EnemyPoolEntity& setting : _poolSettings) {
    const std::string key = setting.EnemyName();
    // The first setting for a name wins. SettingFor searches in the same order, so a pool grows
    // from the same template it was filled from.
    if (key.empty() || _enemyPool.contains(key)) continue;
    EnemyPool pool;
    // The clamp matters because a negative size cast to size_t would ask for an enormous
    // reservation. With -1 the loop below does not run either, and the pool starts empty but can
    // still grow.
    pool.EnemiesInPool.reserve(static_cast<size_t>(std::max(setting.InitialSize, 0)));
    for (int i = 0; i < setting.InitialSize; ++i)
      if (SpawnedEnemy* e = InstantiateEnemy(setting.EnemyPrefab)) pool.EnemiesInPool.emplace_back(e);
    pool.SpawnedEnemies.reserve(pool.EnemiesInPool.size());
    _enemyPool.emplace(key, std::move(pool));
  }
}

SpawnedEnemy* EnemyManager::InstantiateEnemy(const nlohmann::json& enemyTemplate) {
  // A plain template id is wrapped as {"template": id}, while any other value is passed on as it
  // is.
  SceneObject* o = Templates::Build(
      enemyTemplate.is_string() ? nlohmann::json{{"template", enemyTemplate}} : enemyTemplate, &Object());
  if (!o) return nullptr;
  SpawnedEnemy* e = o->Get<SpawnedEnemy>();
  if (!e) {
    LogError(StaticTypeName, "field '_poolSettings': {0} has no SpawnedEnemy.", enemyTemplate.dump());
    Destroy(o);
    return nullptr;
  }
  // The template's own placement is a world placement, whatever the manager's is.
  Transform& t = o->GetTransform();
  // Built under the manager, the local values would count relative to it. With the manager at (10,
  // 0, 0) and a template at (2, 0, 0), the enemy would stand at 12; setting the same numbers as
  // world values puts it at 2.
  const Vec3 position = t.LocalPosition();
  const Quat rotation = t.LocalRotation();
  t.SetPositionAndRotation(position, rotation);
  e->Initialize();
  e->DeSpawn();
  return e;
}

const EnemyPoolEntity* EnemyManager::SettingFor(std::string_view id) const {
  for (const EnemyPoolEntity& s : _poolSettings)
    if (s.EnemyName() == id) return &s;
  return nullptr;
}

// Returns null for an unknown name or when no new enemy can be built. It only moves the enemy
// between lists; placing and activating it is not done here.
SpawnedEnemy* EnemyManager::SpawnEnemy(std::string_view id) {
  auto it = _enemyPool.find(id);
  if (it == _enemyPool.end()) return nullptr;
  EnemyPool& pool = it->second;
  // Something else may have destroyed an idle enemy; it is simply gone from the stack.
  while (!pool.EnemiesInPool.empty() && !pool.EnemiesInPool.back()) pool.EnemiesInPool.pop_back();
  if (pool.EnemiesInPool.empty()) {
    const EnemyPoolEntity* setting = SettingFor(id);
    SpawnedEnemy* grown = setting ? InstantiateEnemy(setting->EnemyPrefab) : nullptr;
    if (!grown) return nullptr;
    // The pool has no upper limit: with an initial size of 2, a third enemy spawned while both are
    // out is built here and joins the pool for later reuse.
    pool.EnemiesInPool.emplace_back(grown);
  }
  SpawnedEnemy* e = pool.EnemiesInPool.back().Get();
  pool.EnemiesInPool.pop_back();
  pool.SpawnedEnemies.emplace_back(e);
  return e;
}

void EnemyManager::DespawnEnemy(SpawnedEnemy* spawnedEnemy) {
  if (!spawnedEnemy) return;
  // The pool is found by the enemy's own name, so that name must still match the one it was pooled
  // under; an enemy without a pool is left untouched.
  auto it = _enemyPool.find(spawnedEnemy->EnemyName());
  if (it == _enemyPool.end()) return;
  EnemyPool& pool = it->second;
  auto& out = pool.SpawnedEnemies;
  if (auto found = std::find(out.begin(), out.end(), Ref<SpawnedEnemy>(spawnedEnemy)); found != out.end())
    out.erase(found);
  pool.EnemiesInPool.emplace_back(spawnedEnemy);
  spawnedEnemy->Object().SetParent(&Object(), true);
}

// The pointer leads into the pool map, which Initialize clears, so it must not be kept across that
// call.
const EnemyPool* EnemyManager::Pool(std::string_view id) const {
  auto it = _enemyPool.find(id);
  return it == _enemyPool.end() ? nullptr : &it->second;
}

} // namespace game
