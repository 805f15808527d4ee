/*
 * Turns the character's model on the ground plane in the late pass: WantedDirection picks a single
 * direction and TurnToward applies it to the model's transform. A zero vector means "no direction"
 * throughout, and the model then keeps its rotation. The weapon handler is found in
 * Initialization, while the current weapon is asked for on each call, so a weapon swap needs no
 * new lookup.
 */
#include "framework/character/FacingAbility.h"

#include "engine/core/Time.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

REGISTER_COMPONENT(FacingAbility);

namespace {
// Below a ground length of 1e-6 the result is zero, which avoids dividing by almost nothing. (3,
// 5, 4) becomes (0.6, 0, 0.8).
Vec3 Flat(const Vec3& v) {
  Vec3 f(v.x, 0, v.z);
  float len = glm::length(f);
  return len > 1e-6f ? f / len : Vec3(0);
}
} // namespace

void FacingAbility::Configure(const Config& cfg) {
  Ability::Configure(cfg);
  cfg.Get("RotateToMovement", RotateToMovement);
  cfg.Get("ForcedRotation", ForcedRotation);
  cfg.Get("ForcedRotationDirection", ForcedRotationDirection);
  cfg.Get("RotateToWeapon", RotateToWeapon);
  cfg.Get("RotationSpeed", RotationSpeed);
}

void FacingAbility::Initialization() {
  Ability::Initialization();
  if (Character* c = Owner()) _handler = c->FindAbility<WeaponHandler>();
}

Vec3 FacingAbility::ModelDirection() const {
  Character* c = Owner();
  SceneObject& model = c ? c->ModelObject() : Object();
  return Flat(model.GetTransform().Forward());
}

Vec3 FacingAbility::WeaponDirection() const {
  WeaponHandler* h = _handler.Get();
  Weapon* w = h ? h->CurrentWeapon() : nullptr;
  if (!w) return ModelDirection();
  Vec3 d = Flat(w->GetTransform().Forward());
  return glm::dot(d, d) > 0 ? d : ModelDirection();
}

bool FacingAbility::WeaponHasTarget() const {
  WeaponHandler* h = _handler.Get();
  Weapon* w = h ? h->CurrentWeapon() : nullptr;
  AutoAim* aim = w ? w->Get<AutoAim>() : nullptr;
  return aim && aim->HasTarget();
}

Vec3 FacingAbility::WantedDirection() const {
  // Returns even when the flattened direction is zero, so a zero forced direction also blocks the
  // weapon and movement cases below.
  if (ForcedRotation) return Flat(ForcedRotationDirection);
  if (RotateToWeapon && WeaponHasTarget()) return WeaponDirection();
  if (!RotateToMovement) return Vec3(0);
  Character* c = Owner();
  MotionController* mc = c ? c->Controller() : nullptr;
  return mc ? Flat(mc->Direction()) : Vec3(0);
}

void FacingAbility::LateProcessAbility() {
  Character* c = Owner();
  if (!AbilityPermitted || !c || c->Condition() == CharacterCondition::Dead) return;
  Vec3 d = WantedDirection();
  // Zero must not reach LookRotation, since it holds no direction to face.
  if (glm::dot(d, d) > 0) TurnToward(d);
}

void FacingAbility::TurnToward(const Vec3& direction) {
  Transform& model = Owner()->ModelObject().GetTransform();
  Quat wanted = math::LookRotation(direction);
  // Zero or negative turns at once. Otherwise 720 degrees per second over a 0.02 s frame allows a
  // step of 14.4 degrees.
  if (RotationSpeed <= 0)
    model.SetRotation(wanted);
  else
    model.SetRotation(math::RotateTowards(model.Rotation(), wanted, RotationSpeed * Time::Delta()));
}

} // namespace framework
