/*
 * Keeps a roster of enemy names apart from the enemies now placed in the level. OnRefill builds
 * the roster, and CheckVisibility places it when the area comes into view and gives the enemies
 * back when it leaves. Names survive that round trip, and only CheckDeadEnemies strikes them off.
 * _spawnPointIsActive links the two sides: it is set after placing and cleared after giving back,
 * so one roster is not placed twice.
 */
#include "game/Levels/Enemies/SpawnArea.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Enemies/EnemyManager.h"
#include "game/Enemies/EnemyTemplate.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Utility/NavMeshUtility.h"
#include "game/Utility/RendererExtensions.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(SpawnArea);

namespace {
constexpr double CheckPeriod = 1.0;
constexpr int RectAttempts = 30;
} // namespace

void SpawnArea::Configure(const Config& cfg) {
  cfg.OneOf("AreaType", AreaType, {{"Rect", AreaTypes::Rect}, {"List", AreaTypes::List}}, true);
  cfg.Get("Area", Area);
  cfg.Get("EnemiesToSpawn", EnemiesToSpawn);
}

void SpawnArea::OnCreate() {
  _trigger = Get<Collider>();
  if (!_trigger) LogError(StaticTypeName, "the area has no collider; it never comes into view.");
  _spawnedEnemies.reserve(16);
  _collected.reserve(16);
}

void SpawnArea::OnEnable() { EventBus<SpawnAreasEvent>::Add(this); }

void SpawnArea::OnDisable() { EventBus<SpawnAreasEvent>::Remove(this); }

void SpawnArea::OnStart() { _camera = Camera::Main(); }

void SpawnArea::OnEvent(const SpawnAreasEvent& e) {
  if (e.EventType == SpawnAreasEventType::Loaded) OnRefill();
}

Camera* SpawnArea::ViewCamera() {
  if (!_camera) _camera = Camera::Main();
  if (!_camera && !_warnedNoCamera) {
    LogWarning(StaticTypeName, "there is no main camera; the area never comes into view.");
    _warnedNoCamera = true;
  }
  return _camera.Get();
}

void SpawnArea::Update() {
  const double now = Time::GameTime();
  if (now > _timeToCheckSpawn) {
    CheckVisibility();
    _timeToCheckSpawn = now + CheckPeriod;
  }
  // This timer is moved on by CheckDeadEnemies itself, unlike the one above.
  if (now > _timeToDeadCheck) CheckDeadEnemies();
}

void SpawnArea::CheckVisibility() {
  const bool visible = RendererExtensions::IsVisibleFrom(_trigger.Get(), ViewCamera());
  if (visible && !_spawnPointIsActive) {
    SpawnAreaManager* manager = SpawnAreaManager::Instance();
    // When spawning is refused the area stays inactive, so a visible area asks again at its next
    // check, a second later.
    if (manager && manager->CanSpawnEnemies()) SpawnAliveEnemies();
  } else if (!visible && _spawnPointIsActive && AllEnemiesCanBeHidden()) {
    DeSpawnEnemies();
  }
}

// Asked in order, stopping at the first that is still seen: the ones behind it keep their memory.
bool SpawnArea::AllEnemiesCanBeHidden() {
  // An empty list, or a handle whose enemy no longer exists, does not hold the area open.
  for (auto& r : _spawnedEnemies)
    if (SpawnedEnemy* e = r.Get(); e && !e->CanBeHide()) return false;
  return true;
}

void SpawnArea::CheckDeadEnemies() {
  // Works in two passes: the dead are first moved out of _spawnedEnemies, then struck off the
  // roster and given back, so the list is already up to date when DeSpawn and the manager are
  // called.
  _collected.clear();
  std::erase_if(_spawnedEnemies, [this](const Ref<SpawnedEnemy>& r) {
    SpawnedEnemy* e = r.Get();
    // An enemy that no longer exists leaves the list, but its name stays on the roster.
    if (!e) return true;
    // A dead enemy is collected only after its object has been switched off; until then it stays
    // listed and is looked at again at the next check.
    if (!e->EnemyDead() || e->Object().ActiveSelf()) return false;
    _collected.push_back(r);
    return true;
  });
  EnemyManager* manager = _collected.empty() ? nullptr : EnemyManager::Instance();
  for (auto& r : _collected) {
    SpawnedEnemy* e = r.Get();
    // Enemies of one name are interchangeable, so only the first match goes: Zombie, Zombie,
    // Runner with one dead Zombie becomes Zombie, Runner.
    auto name = std::find(_aliveEnemyNames.begin(), _aliveEnemyNames.end(), e->EnemyName());
    if (name != _aliveEnemyNames.end()) _aliveEnemyNames.erase(name);
    e->DeSpawn();
    if (manager) manager->DespawnEnemy(e);
  }
  _collected.clear();
  _timeToDeadCheck = Time::GameTime() + CheckPeriod;
}

void SpawnArea::OnRefill() {
  _aliveEnemyNames.clear();
  // Also marks the area inactive, without which a visible area would not place its new roster.
  DeSpawnEnemies();
  SpawnAreaManager* manager = SpawnAreaManager::Instance();
  for (const EnemyToSpawn& entry : EnemiesToSpawn)
    for (int i = 0; i < entry.Count; ++i) {
      // The strong enemy is decided for each place separately, so an entry with Count 3 can give a
      // mix. If the strong template has no name, the place keeps its ordinary enemy.
      const std::string* prefab = &entry.Prefab;
      if (manager && manager->NeedToSpawnStrongZombie() && !EnemyTemplate::NameOf(manager->StrongZombiePrefab).empty())
        prefab = &manager->StrongZombiePrefab;
      _aliveEnemyNames.push_back(EnemyTemplate::NameOf(*prefab));
    }
  // Brings the view check forward, so that the new roster does not wait out the rest of the
  // current second.
  _timeToCheckSpawn = Time::GameTime();
}

void SpawnArea::SpawnAliveEnemies() {
  EnemyManager* manager = EnemyManager::Instance();
  for (const std::string& name : _aliveEnemyNames) {
    const Vec3 position = CalculateEnemyPosition();
    const Quat rotation = math::Euler(0, Rng::Main().Range(-180.0f, 180.0f), 0);
    SpawnedEnemy* enemy = manager ? manager->SpawnEnemy(name) : nullptr;
    if (!enemy) {
      LogWarning(StaticTypeName, "the enemy pool has no '{0}' to give; that place stays empty.", name);
      // The name stays on the roster, so this place is tried again the next time the area is
      // activated.
      continue;
    }
    enemy->Spawn(position, rotation);
    enemy->Object().SetParent(&Object(), true);
    _spawnedEnemies.emplace_back(enemy);
  }
  // Set even if nothing could be placed; otherwise a visible area would try the whole roster again
  // every second and add to the enemies already there.
  _spawnPointIsActive = true;
}

void SpawnArea::DeSpawnEnemies() {
  EnemyManager* manager = _spawnedEnemies.empty() ? nullptr : EnemyManager::Instance();
  for (auto& r : _spawnedEnemies)
    if (SpawnedEnemy* e = r.Get()) {
      e->DeSpawn();
      if (manager) manager->DespawnEnemy(e);
    }
  _spawnedEnemies.clear();
  _spawnPointIsActive = false;
}

Vec3 SpawnArea::CalculateEnemyPosition() {
  return AreaType == AreaTypes::Rect ? CalculatePositionInRect() : GetTransform().Position();
}

// Draws random points until one is clear of obstacles and passes the navmesh test, at the area's
// own height throughout.
Vec3 SpawnArea::CalculatePositionInRect() {
  SpawnAreaManager* manager = SpawnAreaManager::Instance();
  const LayerMask obstacles = manager ? manager->ObstaclesLayers : 0;
  const float radius = manager ? manager->CheckRadius : 1.0f;
  const Vec3 centre = GetTransform().Position();
  // The offsets run to half the size on either side: an area of 12 by 8 gives dx from -6 to 6 and
  // dz from -4 to 4.
  const float halfW = Area.width / 2, halfH = Area.height / 2;
  Vec3 candidate = centre;
  for (int attempt = 0; attempt < RectAttempts; ++attempt) {
    const float dx = Rng::Main().Range(-halfW, halfW);
    const float dz = Rng::Main().Range(-halfH, halfH);
    candidate = Vec3(centre.x + dx, centre.y, centre.z + dz);
    // Only the count matters here, so the two-element result buffer is enough however many
    // obstacles overlap.
    if (Physics::OverlapSphere(candidate, radius, _checkResult, obstacles) > 0) continue;
    // The point is tested against a second one half a unit ahead of it, after the cheaper
    // rejection by obstacles.
    if (NavMeshUtility::CanBeReachedOnNavmesh(candidate, candidate + 0.5f * math::Forward)) return candidate;
  }
  // With all 30 attempts used up, the last point drawn is returned, so the caller gets a position
  // in any case.
  return candidate;
}

} // namespace game
