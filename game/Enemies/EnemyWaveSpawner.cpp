/*
 * Builds waves of enemies outside the camera's view and clears them away later. A wave starts from
 * the F5 key or from a delayed call after OnStart, and both lead to SpawnEnemies, which decides
 * how many of each template to create. SpawnOne then builds an enemy, finds it a place by casting
 * from the camera, spawns it and records it in the list that CheckDeadEnemies prunes about once a
 * second.
 */
#include "game/Enemies/EnemyWaveSpawner.h"

#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "game/Base/LayerMaskExtensions.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"

#include <algorithm>
#include <cstdint>

namespace game {

REGISTER_COMPONENT(EnemyWaveSpawner);

namespace {
constexpr int PositionAttempts = 20;
constexpr float CastRadius = 2;
constexpr float CastReach = 10000;
constexpr float ViewportStep = 0.1f;
constexpr float ViewportMargin = 0.1f;

// A direction drawn uniformly inside the unit circle; draws at the very centre are drawn again.
Vec2 RandomDirection() {
  for (;;) {
    const Vec2 p(Rng::Main().Range(-1.0f, 1.0f), Rng::Main().Range(-1.0f, 1.0f));
    const float len2 = glm::dot(p, p);
    // The lower bound also keeps the division away from a length of nearly zero.
    if (len2 <= 1 && len2 > 1e-8f) return p / std::sqrt(len2);
  }
}

// The view spans 0 to 1 on both axes, so with the margin a point at x = 1.05 still counts as
// inside.
bool OutsideView(const Vec2& v) {
  return v.x < -ViewportMargin || v.x > 1 + ViewportMargin || v.y < -ViewportMargin || v.y > 1 + ViewportMargin;
}
} // namespace

void EnemyWaveSpawner::Configure(const Config& cfg) { cfg.Get("_enemiesToSpawn", _enemiesToSpawn); }

void EnemyWaveSpawner::OnStart() {
  _camera = Camera::Main();
  // A second in, the game has loaded and the camera has found the player.
  if (_waveOnStart) CallLater([this] { SpawnWave(); }, 1.0f);
}

void EnemyWaveSpawner::Update() {
  if (Time::GameTime() - _lastDeadCheckTime > 1.0) CheckDeadEnemies();
  // F5 throws a wave: a developer command, the same from a keyboard and from an input script.
  const bool down = Input::KeyHeld(SDL_SCANCODE_F5);
  // Only the change from up to down counts, so holding the key gives one wave rather than one per
  // frame.
  if (down && !_waveKeyWasDown) SpawnWave();
  _waveKeyWasDown = down;
}

void EnemyWaveSpawner::SpawnEnemies() {
  int64_t total = 0;
  for (const EnemyToSpawn& entry : _enemiesToSpawn) total += std::max(0, entry.Count);
  // Without a wave size the counts are used as they are. A total of zero also ends here, which
  // keeps it out of the divisions below.
  if (_waveSize <= 0 || total <= 0) {
    for (const EnemyToSpawn& entry : _enemiesToSpawn)
      for (int i = 0; i < entry.Count; ++i)
        if (!SpawnOne(entry)) break;
    return;
  }
  // Each template gets the share of the wave its count has of all counts, rounded so that the
  // shares add up to the wave.
  int64_t before = 0;
  for (const EnemyToSpawn& entry : _enemiesToSpawn) {
    // Both ends of a share are rounded down from running sums, so each share starts where the last
    // one ended. With counts 1 and 2 and a wave of 10, the first template gets 0 to 3 (3 enemies)
    // and the second 3 to 10 (7 enemies).
    const int64_t from = before * _waveSize / total;
    before += std::max(0, entry.Count);
    const int64_t to = before * _waveSize / total;
    // A template that fails once would fail again, so the rest of its share is dropped and not
    // passed to the others.
    for (int64_t i = from; i < to; ++i)
      if (!SpawnOne(entry)) break;
  }
}

bool EnemyWaveSpawner::SpawnOne(const EnemyToSpawn& entry) {
  SceneObject* o = Templates::Instantiate(entry.Prefab, &Object());
  SpawnedEnemy* enemy = o ? o->Get<SpawnedEnemy>() : nullptr;
  if (!enemy) {
    LogError(StaticTypeName, "field '_enemiesToSpawn': '{0}' is not an enemy template.", entry.Prefab);
    if (o) Destroy(o);
    return false;
  }
  // Has to come first: it looks up the character and controller that DeSpawn and Spawn work on.
  enemy->Initialize();
  const Vec3 position = GetEnemyPosition();
  const Quat rotation = math::Euler(0, Rng::Main().Range(-180.0f, 180.0f), 0);
  // Disables and resets the new character, so that Spawn finds it in the state a despawned enemy
  // is in.
  enemy->DeSpawn();
  enemy->Spawn(position, rotation);
  enemy->SetPursuePlayer();
  _spawnedEnemies.emplace_back(enemy);
  return true;
}

Vec3 EnemyWaveSpawner::GetEnemyPosition() {
  Vec3 result = GetTransform().Position();
  Vec3 ground;
  if (CastForGround(ground)) result = ground;
  // One unit above the ground found, or above the spawner itself when no attempt finds any.
  return result + math::Up;
}

bool EnemyWaveSpawner::CastForGround(Vec3& out) {
  if (!_camera) _camera = Camera::Main();
  Camera* camera = _camera.Get();
  SpawnAreaManager* settings = SpawnAreaManager::Instance();
  if (!camera || !settings) return false;
  for (int attempt = 0; attempt < PositionAttempts; ++attempt) {
    const Vec2 direction = RandomDirection();
    // Walks from the middle of the view in steps of 0.1 until the point is past the margin;
    // straight to the right it stops a little beyond x = 1.1.
    Vec2 point(0.5f, 0.5f);
    while (!OutsideView(point)) point += direction * ViewportStep;
    const Ray ray = camera->ViewportToRay(point);
    RaycastHit hit;
    if (!Physics::SphereCast(ray.origin, CastRadius, ray.direction, CastReach, hit, settings->EnemyCheckLayers))
      continue;
    // The cast reports what it meets first among the checked layers. If that isn't ground,
    // something stands in the way and another direction is tried.
    if (LayerMaskExtensions::Contains(static_cast<int32_t>(settings->GroundLayers), hit.collider->Layer())) {
      out = hit.point;
      return true;
    }
  }
  return false;
}

void EnemyWaveSpawner::CheckDeadEnemies() {
  std::erase_if(_spawnedEnemies, [](const Ref<SpawnedEnemy>& r) {
    SpawnedEnemy* e = r.Get();
    if (!e) return true;
    // Both conditions are needed: a dead enemy whose object is still active stays in the list, so
    // its body remains in the world.
    if (!e->EnemyDead() || e->Object().ActiveSelf()) return false;
    Destroy(&e->Object());
    return true;
  });
  _lastDeadCheckTime = Time::GameTime();
}

} // namespace game
