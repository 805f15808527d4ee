/*
 * Feeds the animator with the walking direction measured against the way the model faces, and aims
 * the controller of a character that isn't moving. Setup looks up the facing ability and the
 * weapon handler on the character, and both per-frame methods depend on these references and do
 * nothing while one is missing. ProcessAbility writes to the MotionController, while
 * UpdateAnimator reads its velocity and sets the three parameters registered earlier.
 */
#include "game/Characters/CharacterStrafe.h"

#include "engine/anim/AnimatorParams.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "game/Weapons/CharacterHandleWeaponAuto.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(CharacterStrafe);

namespace {
// Speeds up to this count as standing still, which also keeps a zero vector away from
// glm::normalize.
constexpr float StillSpeed = 1e-4f;
} // namespace

void CharacterStrafe::Initialization() {
  Ability::Initialization();
  Setup();
}

void CharacterStrafe::Setup() {
  if (!_character) _character = GetInParents<Character>();
  Character* c = _character.Get();
  if (!c) return;
  _charOrientationi3d = c->FindAbility<FacingAbility>();
  _handleWeapon = c->FindAbility<CharacterHandleWeaponAuto>();
}

void CharacterStrafe::InitializeAnimatorParameters() {
  _strafeDirXAnimatorParameter = RegisterAnimatorParameter(_strafeDirXAnimatorParameterName, AnimParamType::Float);
  _strafeDirZAnimatorParameter = RegisterAnimatorParameter(_strafeDirZAnimatorParameterName, AnimParamType::Float);
  _strafeAngleAnimatorParameter = RegisterAnimatorParameter(_strafeAngleAnimatorParameterName, AnimParamType::Float);
}

void CharacterStrafe::ProcessAbility() {
  Character* c = Owner();
  MotionController* mc = c ? c->Controller() : nullptr;
  FacingAbility* facing = _charOrientationi3d.Get();
  CharacterHandleWeaponAuto* handler = _handleWeapon.Get();
  if (!mc || !facing || !handler) return;
  // Movement takes precedence: the weapon's direction is applied only without movement input and
  // when the handler last had a target.
  if (mc->Movement() == Vec3(0) && handler->LastHasTarget()) mc->SetDirection(facing->WeaponDirection());
}

void CharacterStrafe::UpdateAnimator() {
  FacingAbility* facing = _charOrientationi3d.Get();
  CharacterHandleWeaponAuto* handler = _handleWeapon.Get();
  Weapon* weapon = handler ? handler->CurrentWeapon() : nullptr;
  if (!facing || !weapon || !weapon->Get<AutoAim>()) return;
  AnimatorParams* animator = Animator();
  Character* c = Owner();
  MotionController* mc = c ? c->Controller() : nullptr;
  if (!animator || !mc) return;
  // Only the walk on the ground counts: a fall or a step must not read as strafing.
  Vec3 v = mc->Velocity();
  v.y = 0;
  float angle = 0, dirX = 0, dirZ = 0;
  // Walking straight to the model's right gives angle 90, dirX 1 and dirZ 0; straight ahead gives
  // 0, 0 and 1. Standing still leaves all three at 0, so dirZ tells it apart from walking ahead.
  if (glm::length(v) > StillSpeed) {
    angle = math::SignedAngle(facing->ModelDirection(), glm::normalize(v), math::Up);
    const float radians = glm::radians(angle);
    dirX = std::sin(radians);
    dirZ = std::cos(radians);
  }
  animator->SetFloat(_strafeAngleAnimatorParameter, angle);
  animator->SetFloat(_strafeDirXAnimatorParameter, dirX);
  animator->SetFloat(_strafeDirZAnimatorParameter, dirZ);
}

} // namespace game
