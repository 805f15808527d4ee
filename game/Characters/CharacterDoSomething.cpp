/*
 * Puts a character into a busy pose and takes it out again by switching its other abilities.
 * Initialization looks those abilities up; StartDoSomething then turns walking, free facing and
 * shooting off, and StopDoSomething turns them on again. The pose flag reaches the animator
 * through UpdateAnimator, while the action id is sent once, at the start. An ability that was not
 * found is skipped.
 */
#include "game/Characters/CharacterDoSomething.h"

#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/character/MoveAbility.h"
#include "framework/weapons/WeaponHandler.h"

namespace game {

REGISTER_COMPONENT(CharacterDoSomething);

void CharacterDoSomething::Initialization() {
  Ability::Initialization();
  FindAbilities();
}

void CharacterDoSomething::FindAbilities() {
  if (!_character) _character = GetInParents<Character>();
  Character* character = _character.Get();
  if (!character) return;
  _characterMovement = character->FindAbility<MoveAbility>();
  _charOrientationi3d = character->FindAbility<FacingAbility>();
  _handleWeapon = character->FindAbility<WeaponHandler>();
}

void CharacterDoSomething::InitializeAnimatorParameters() {
  Ability::InitializeAnimatorParameters();
  _doingSomethingParameter = RegisterAnimatorParameter(_doingSomethingParameterName, AnimParamType::Bool);
  _doingSomethingActionIdParameter =
      RegisterAnimatorParameter(_doingSomethingActionIdParameterName, AnimParamType::Int);
}

void CharacterDoSomething::StartDoSomething(int actionId) {
  // The game can ask before the character's first frame (a refill right after loading).
  if (!Initialized()) Initialization();
  if (MoveAbility* move = _characterMovement.Get()) {
    move->SetMovement(Vec3(0));
    move->MovementForbidden = true;
  }
  if (FacingAbility* facing = _charOrientationi3d.Get()) {
    facing->RotateToMovement = false;
    facing->ForcedRotation = true;
    // No direction: hold the facing it has until someone turns it on purpose.
    facing->ForcedRotationDirection = Vec3(0);
    facing->RotateToWeapon = false;
  }
  if (WeaponHandler* handler = _handleWeapon.Get()) {
    // The stop comes before the permit is withdrawn, so it reaches the handler while the ability
    // is still permitted.
    handler->ShootStop();
    handler->PermitAbility(false);
  }
  _doingSomething = true;
  if (AnimatorParams* animator = Animator()) animator->SetInt(_doingSomethingActionIdParameter, actionId);
}

void CharacterDoSomething::StopDoSomething() {
  // The action id stays as it was in the animator; only the flag ends the pose.
  _doingSomething = false;
  if (FacingAbility* facing = _charOrientationi3d.Get()) {
    // These are fixed values, not the ones from before the pose: a facing ability that had
    // RotateToMovement off comes out with it on.
    facing->RotateToMovement = true;
    facing->ForcedRotation = false;
    facing->RotateToWeapon = true;
  }
  if (MoveAbility* move = _characterMovement.Get()) move->MovementForbidden = false;
  if (WeaponHandler* handler = _handleWeapon.Get()) handler->PermitAbility(true);
}

void CharacterDoSomething::UpdateAnimator() {
  Ability::UpdateAnimator();
  if (AnimatorParams* animator = Animator()) animator->SetBool(_doingSomethingParameter, _doingSomething);
}

} // namespace game
