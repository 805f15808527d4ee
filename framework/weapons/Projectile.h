#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "framework/Namespace.h"

namespace framework {

class TouchDamage;
class Weapon;

/// A shot in flight: moves along its direction every physics step, casting a small sphere ahead;
/// the first object it meets on its touch damage's target layers takes the damage, and anything
/// on the obstacle layers stops it. It switches itself off on a hit or when its life runs out,
/// which gives it back to its weapon's pool.
class Projectile : public Component {
  SCRAPDAYS_COMPONENT(Projectile)
public:
  /// Units per second.
  float Speed = 20;
  /// Game seconds before the shot switches itself off.
  float LifeTime = 2;
  /// Radius of the cast sphere (the shot's thickness).
  float Radius = 0.1f;
  /// Layers that stop the shot without damage. JSON: a list of layer names.
  LayerMask ObstacleLayers = Layers::Bit(Layers::NameToLayer("Obstacles"));
  /// Switch off at the first damaging hit; when false the shot flies on through its targets.
  bool DeactivateOnHit = true;
  /// Turn the object to look along its direction of travel.
  bool FaceMovement = true;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void PhysicsStep() override;

  /// Direction of travel (normalised here) and the rotation to take when not facing the movement.
  void SetDirection(const Vec3& direction, const Quat& rotation);
  /// The weapon that fired the shot, and the object credited with its damage.
  void SetWeapon(Weapon* weapon, SceneObject* owner);
  const Vec3& Direction() const { return _direction; }
  Weapon* SourceWeapon() const { return _weapon.Get(); }
  TouchDamage* Damage() const { return _damage.Get(); }

private:
  void Move(float distance);
  void End();

  Vec3 _direction{0, 0, 1};
  double _endTime = 0;
  Ref<Weapon> _weapon;
  Ref<TouchDamage> _damage;
};

} // namespace framework
