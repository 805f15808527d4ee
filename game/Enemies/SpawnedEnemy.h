#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>

namespace engine {
class AnimatorParams;
class Body;
class Camera;
class Collider;
class MotionController;
} // namespace engine
namespace framework {
class Character;
class Health;
} // namespace framework

namespace game {

/// The life-cycle the game gives an enemy character: initialise once, spawn at a place, die (as a
/// ragdoll pushed away from the player when the template has a spine body) and despawn. Pooled
/// enemies go through it again and again; a reused one gets back what its ragdoll switched off.
///
/// The ragdoll is the spine's Collider and Body, both switched off while the enemy is alive; a
/// death switches them on (the body is then thrown) and the next Spawn switches them off again
/// and puts the spine back in its place.
class SpawnedEnemy : public Component {
  SCRAPDAYS_COMPONENT(SpawnedEnemy)
public:
  /// The enemy's name: the key of its pool and what spawn areas keep in their rosters.
  std::string _enemyName;
  /// The spine body of the ragdoll (a path to the object holding the Body); none: no ragdoll.
  Ref<Body> _spineRigidbody;
  /// Strength of the push given to the ragdoll at death, in newtons over one physics step.
  float _forceDeath = 1000;

  void Configure(const Config& cfg) override;
  void OnDestroy() override;

  /// Looks up the character, its controller, health, first collider and the main camera, and
  /// listens to the health's death. Called before the first Spawn; calling it again replaces the
  /// earlier subscription rather than adding a second one.
  void Initialize();
  /// Brings the enemy into the world at a place, alive.
  void Spawn(const Vec3& position, const Quat& rotation);
  /// Takes the enemy out of the world (inactive).
  void DeSpawn();
  /// Whether the enemy has been out of the camera's view for more than 3 s of game time. Only these
  /// tests move the leave time: an enemy seen at its previous test counts from the first test that
  /// finds it out of view; one not seen at its previous test keeps the leave time it had (game
  /// start for a new enemy).
  bool CanBeHide();
  /// Makes every target-in-radius detection of the enemy reach 200 units.
  void SetPursuePlayer();

  const std::string& EnemyName() const { return _enemyName; }
  bool EnemyDead() const { return _enemyDead; }

private:
  void OnHealthDeath();
  void RegdollOn();
  void RegdollDeaht();
  /// Gives back what a ragdoll death switched off: the capsule, the animator, the spine's pose.
  void RegdollOff();
  Camera* ViewCamera();

  Ref<Character> _character;
  Ref<MotionController> _controller;
  Ref<Health> _health;
  Ref<Collider> _collider;
  Ref<Camera> _camera;
  Ref<AnimatorParams> _animator;
  bool _enemyDead = false;
  bool _lastVisibleInCamera = false;
  double _notInCameraTime = 0;
  int _deathListener = 0;
  Vec3 _spineLocalPosition{0};
  Quat _spineLocalRotation{1, 0, 0, 0};
};

} // namespace game
