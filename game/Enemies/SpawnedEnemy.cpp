/*
 * Takes an enemy through spawning, death and despawning. Initialize must run first, since it
 * collects the components the other steps use, records the spine's rest pose and subscribes to the
 * health's death. That death sets the dead flag and, when there is a spine, turns the enemy into a
 * ragdoll; the next Spawn undoes the ragdoll before placing the enemy. Lookups are kept as handles
 * and tested at each use, so an enemy lacking a part skips the steps that need it.
 */
#include "game/Enemies/SpawnedEnemy.h"

#include "engine/anim/AnimatorParams.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/MotionController.h"
#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/ai/DetectTargetInRadius.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "game/Utility/RendererExtensions.h"

namespace game {

REGISTER_COMPONENT(SpawnedEnemy);

namespace {
constexpr double HideDelay = 3.0;
constexpr float PursueRadius = 200;
} // namespace

void SpawnedEnemy::Configure(const Config& cfg) {
  cfg.Get("_enemyName", _enemyName);
  cfg.GetRef("_spineRigidbody", _spineRigidbody);
  cfg.Get("_forceDeath", _forceDeath);
}

void SpawnedEnemy::OnDestroy() {
  if (Health* h = _health.Get(); h && _deathListener) h->RemoveDeathListener(_deathListener);
  _deathListener = 0;
}

void SpawnedEnemy::Initialize() {
  _character = Get<Character>();
  _controller = Get<MotionController>();
  _collider = Get<Collider>();
  _camera = Camera::Main();
  _animator = Object().GetInChildren<AnimatorParams>(true);
  // The old listener is taken off the health it was added to before that handle is overwritten;
  // afterwards the two might no longer belong together.
  if (Health* old = _health.Get(); old && _deathListener) old->RemoveDeathListener(_deathListener);
  _deathListener = 0;
  _health = Get<Health>();
  // The listener holds a handle instead of a bare pointer, so a death reported after this
  // component is gone does nothing.
  Ref<SpawnedEnemy> self(this);
  if (Health* h = _health.Get())
    _deathListener = h->AddDeathListener([self] {
      if (SpawnedEnemy* e = self.Get()) e->OnHealthDeath();
    });
  if (Body* spine = _spineRigidbody.Get()) {
    // RegdollOff restores this pose on every Spawn, so the spine must be in its rest place now;
    // initialising a fallen ragdoll would record the fallen pose.
    _spineLocalPosition = spine->GetTransform().LocalPosition();
    _spineLocalRotation = spine->GetTransform().LocalRotation();
  }
  if (!_character) LogError(StaticTypeName, "the enemy has no Character; it can't spawn.");
}

void SpawnedEnemy::Spawn(const Vec3& position, const Quat& rotation) {
  // Comes first so that the motion controller is on again before it is teleported.
  RegdollOff();
  Character* c = _character.Get();
  if (c) c->Enable();
  if (MotionController* mc = _controller.Get()) mc->Teleport(position);
  if (c)
    c->RespawnAt(position, rotation, FacingDirection::East);
  else
    GetTransform().SetPositionAndRotation(position, rotation);
  Object().SetActive(true);
  _enemyDead = false;
}

void SpawnedEnemy::DeSpawn() {
  if (Character* c = _character.Get()) {
    c->Disable();
    c->Reset();
  }
  Object().SetActive(false);
  // Despawning clears the flag as well, so whoever needs to know that the enemy died must ask
  // before this call.
  _enemyDead = false;
}

bool SpawnedEnemy::CanBeHide() {
  const bool visible = RendererExtensions::IsVisibleFrom(_collider.Get(), ViewCamera());
  const double now = Time::GameTime();
  // Example: seen at one test, then out of view at 10.0 s, which becomes the leave time. A test at
  // 13.0 s gives exactly 3 and still says no; one at 13.1 s says yes.
  if (!visible && _lastVisibleInCamera) _notInCameraTime = now;
  _lastVisibleInCamera = visible;
  if (visible) return false;
  return now - _notInCameraTime > HideDelay;
}

// The pool is filled while the scene is still being built, before its camera exists; the first
// test takes the camera then.
Camera* SpawnedEnemy::ViewCamera() {
  if (!_camera) _camera = Camera::Main();
  return _camera.Get();
}

void SpawnedEnemy::SetPursuePlayer() {
  // Nothing in this class puts the old radius back, so the longer reach stays through later
  // spawns.
  for (DetectTargetInRadius* d : Object().GetAllInChildren<DetectTargetInRadius>(true)) d->Radius = PursueRadius;
}

void SpawnedEnemy::OnHealthDeath() {
  _enemyDead = true;
  if (_spineRigidbody) RegdollDeaht();
}

void SpawnedEnemy::RegdollOn() {
  // The controller and the animator stop first, so that neither goes on driving a body that
  // physics is about to move.
  if (MotionController* mc = _controller.Get()) mc->SetEnabled(false);
  if (AnimatorParams* a = _animator.Get()) a->SetEnabled(false);
  Body* spine = _spineRigidbody.Get();
  if (!spine) return;
  // The spine lets go of the pose and becomes a body of its own.
  if (Collider* shape = spine->Object().Get<Collider>()) shape->SetEnabled(true);
  spine->SetKinematic(false);
  spine->SetEnabled(true);
}

void SpawnedEnemy::RegdollDeaht() {
  RegdollOn();
  Body* spine = _spineRigidbody.Get();
  World* w = World::Current();
  SceneObject* player = w ? w->GetScene().FindByTag("Player") : nullptr;
  // Without a player there is nobody to be thrown away from: the body just falls.
  if (!spine || !player) return;
  // Points from the player to the enemy and has length 1, so the strength of the push doesn't
  // depend on their distance.
  const Vec3 direction = math::SafeNormalize(GetTransform().Position() - player->GetTransform().Position());
  spine->AddForce(direction * _forceDeath, ForceMode::Force);
}

void SpawnedEnemy::RegdollOff() {
  if (MotionController* mc = _controller.Get()) mc->SetEnabled(true);
  if (AnimatorParams* a = _animator.Get()) a->SetEnabled(true);
  Body* spine = _spineRigidbody.Get();
  if (!spine) return;
  // Body and collider are switched off before the pose is written, so the spine is out of the
  // simulation when it returns to its place.
  spine->SetEnabled(false);
  if (Collider* shape = spine->Object().Get<Collider>()) shape->SetEnabled(false);
  spine->GetTransform().SetLocalPosition(_spineLocalPosition);
  spine->GetTransform().SetLocalRotation(_spineLocalRotation);
}

} // namespace game
