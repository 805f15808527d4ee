/*
 * Turns a stored ground input into the velocity handed to the character's controller on each
 * processed update. SetMovement only records the input; ProcessAbility applies it if CanMove
 * agrees. A PathFollower can replace that input with its own direction or move the controller
 * itself. Halt writes zero directly, because ProcessAbility is not run while the character is
 * paused.
 */
#include "framework/character/MoveAbility.h"

#include "engine/physics/MotionController.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/nav/PathFollower.h"

namespace framework {

REGISTER_COMPONENT(MoveAbility);

void MoveAbility::Configure(const Config& cfg) {
  Ability::Configure(cfg);
  // WalkSpeed is read first so that an explicit MovementSpeed can override it. WalkSpeed 4 with
  // MovementSpeed 2 starts at 2, and ResetSpeed later brings it to 4.
  if (cfg.Get("WalkSpeed", WalkSpeed)) MovementSpeed = WalkSpeed;
  cfg.Get("MovementSpeed", MovementSpeed);
  cfg.Get("MovementForbidden", MovementForbidden);
}

void MoveAbility::Initialization() {
  Ability::Initialization();
  Character* c = Owner();
  if (c) _follower = c->Object().GetInChildren<PathFollower>(true);
  if (c && !c->Controller()) LogError(StaticTypeName, "the character has no MotionController; it will not move.");
}

void MoveAbility::InitializeAnimatorParameters() {
  _speedParam = RegisterAnimatorParameter("Speed", AnimParamType::Float);
  _walkingParam = RegisterAnimatorParameter("Walking", AnimParamType::Bool);
}

void MoveAbility::SetMovement(const Vec3& input) {
  Vec3 flat(input.x, 0, input.z);
  float len = glm::length(flat);
  // Shortens but never lengthens: (3, 0, 4) becomes (0.6, 0, 0.8), while an input of length 0.5
  // stays and walks at half speed.
  _input = len > 1 ? flat / len : flat;
}

bool MoveAbility::CanMove() const {
  Character* c = Owner();
  return AbilityPermitted && !MovementForbidden && c && c->Condition() == CharacterCondition::Normal;
}

bool MoveAbility::FollowerDrives() const {
  PathFollower* f = _follower.Get();
  return f && f->IsActiveAndEnabled() && f->DrivesController && f->HasDestination();
}

Vec3 MoveAbility::CurrentInput() const {
  PathFollower* f = _follower.Get();
  if (f && f->IsActiveAndEnabled() && !f->DrivesController && f->HasDestination()) return f->DesiredDirection();
  return _input;
}

void MoveAbility::ProcessAbility() {
  Character* c = Owner();
  MotionController* mc = c ? c->Controller() : nullptr;
  if (!mc) return;
  // Writing here would overwrite the movement the follower gives the controller. If the character
  // cannot move, the zero below is written even over a driving follower.
  if (FollowerDrives() && CanMove()) return;
  mc->SetMovement(CanMove() ? CurrentInput() * MovementSpeed : Vec3(0));
}

void MoveAbility::UpdateAnimator() {
  AnimatorParams* a = Animator();
  Character* c = Owner();
  MotionController* mc = c ? c->Controller() : nullptr;
  if (!a || !mc) return;
  // Read from the controller and not from the input, so walks driven by a follower animate too.
  // Vertical speed is left out below.
  Vec3 v = mc->Velocity();
  float speed = glm::length(Vec3(v.x, 0, v.z));
  a->SetFloat(_speedParam, speed);
  a->SetBool(_walkingParam, speed > 0.01f);
}

void MoveAbility::Halt() {
  Character* c = Owner();
  if (MotionController* mc = c ? c->Controller() : nullptr) mc->SetMovement(Vec3(0));
}

// MovementForbidden and the follower's destination are not touched by a reset.
void MoveAbility::ResetAbility() {
  _input = Vec3(0);
  ResetSpeed();
  Halt();
}

// The stored input survives, so a character that returns to Normal walks on with it unless it is
// set again.
void MoveAbility::OnConditionChanged(CharacterCondition, CharacterCondition current) {
  if (current != CharacterCondition::Normal) Halt();
}

void MoveAbility::OnCharacterPaused(bool paused) {
  if (paused) Halt();
}

} // namespace framework
