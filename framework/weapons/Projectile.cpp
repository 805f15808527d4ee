#include "framework/weapons/Projectile.h"

#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/weapons/LayerMaskField.h"
#include "framework/weapons/TouchDamage.h"
#include "framework/weapons/Weapon.h"

REGISTER_COMPONENT(Projectile);

void Projectile::Configure(const Config& cfg) {
  cfg.Get("Speed", Speed);
  cfg.Get("LifeTime", LifeTime);
  cfg.Get("Radius", Radius);
  GetLayerMask(cfg, "ObstacleLayers", ObstacleLayers);
  cfg.Get("DeactivateOnHit", DeactivateOnHit);
  cfg.Get("FaceMovement", FaceMovement);
}

void Projectile::OnCreate() { _damage = Get<TouchDamage>(); }

void Projectile::OnEnable() { _endTime = Time::GameTime() + LifeTime; }

void Projectile::SetDirection(const Vec3& direction, const Quat& rotation) {
  _direction = math::SafeNormalize(direction);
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
  Move(Time::FixedDelta());
}

void Projectile::Move(float dt) { GetTransform().Translate(_direction * Speed * dt); }

void Projectile::End() { Object().SetActive(false); }
