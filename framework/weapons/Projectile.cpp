/*
 * Moves a shot by sphere casts in each physics step and switches its object off when it hits or
 * its time is up. Direction and owner are set from outside, and enabling starts the life clock.
 * Targets come from the TouchDamage on the same object, which also decides whether a hit counts;
 * without one, only obstacles stop the shot.
 */
#include "framework/weapons/Projectile.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/TouchDamage.h"
#include "framework/weapons/Weapon.h"

#include <algorithm>

namespace framework {

REGISTER_COMPONENT(Projectile);

void Projectile::Configure(const Config& cfg) {
  cfg.Get("Speed", Speed);
  cfg.Get("LifeTime", LifeTime);
  cfg.Get("Radius", Radius);
  cfg.Mask("ObstacleLayers", ObstacleLayers);
  cfg.Get("DeactivateOnHit", DeactivateOnHit);
  cfg.Get("FaceMovement", FaceMovement);
}

void Projectile::OnCreate() { _damage = Get<TouchDamage>(); }

// Set on every enabling, so a reused shot gets its full life again.
void Projectile::OnEnable() { _endTime = Time::GameTime() + LifeTime; }

void Projectile::SetDirection(const Vec3& direction, const Quat& rotation) {
  _direction = math::SafeNormalize(direction);
  // A direction of no length would leave the shot standing still, so it takes the rotation's
  // forward instead.
  if (glm::dot(_direction, _direction) < 1e-12f) _direction = rotation * math::Forward;
  GetTransform().SetRotation(FaceMovement ? math::LookRotation(_direction) : rotation);
}

void Projectile::SetWeapon(Weapon* weapon, SceneObject* owner) {
  _weapon = weapon;
  if (TouchDamage* d = _damage.Get()) d->SetOwner(owner);
}

void Projectile::PhysicsStep() {
  if (Time::GameTime() + 1e-6 >= _endTime) {
    End();
    return;
  }
  Move(Speed * Time::FixedDelta());
}

void Projectile::Move(float distance) {
  TouchDamage* damage = _damage.Get();
  const LayerMask targets = damage ? damage->TargetLayers : 0;
  Vec3 at = GetTransform().Position();
  // What it may pass through (the dead, the shooter, a target already hit) must not hide what
  // lies behind it in the same step, so the cast goes on from there a few times.
  for (int pass = 0; pass < 4 && distance > 0; ++pass) {
    RaycastHit hit;
    if (!Physics::SphereCast(at, Radius, _direction, distance, hit, targets | ObstacleLayers)) break;
    SceneObject& other = hit.collider->Object();
    const Vec3 reached = at + _direction * hit.distance;
    // Obstacles are tested first, so an object on both masks stops the shot without taking damage.
    if (ObstacleLayers & Layers::Bit(other.Layer())) {
      GetTransform().SetPosition(reached);
      End();
      return;
    }
    if (damage && damage->TryDamage(other) && DeactivateOnHit) {
      GetTransform().SetPosition(reached);
      End();
      return;
    }
    constexpr float Nudge = 1e-3f;
    // Steps just past the hit: with 0.4 to go and a hit at 0.15, 0.249 remains for the next pass.
    distance -= hit.distance + Nudge;
    at = reached + _direction * Nudge;
  }
  // A hit at the very end of the step leaves distance slightly negative, and the max keeps the
  // shot from moving back.
  GetTransform().SetPosition(at + _direction * std::max(distance, 0.0f));
}

void Projectile::End() { Object().SetActive(false); }

} // namespace framework
