/*
 * Turns an active brain state into a held attack. Initialization() finds the character's
 * abilities, entering the state stops the walk, and each PerformAction() with a target halts, aims
 * and calls ShootStart(). OnExitState() answers with ShootStop() and gives up the forced rotation.
 * A missing ability drops just its own part of the work.
 */
#include "framework/ai/MeleeAttack.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/character/FacingAbility.h"
#include "framework/character/MoveAbility.h"
#include "framework/weapons/WeaponHandler.h"

namespace framework {

REGISTER_COMPONENT(MeleeAttack);

void MeleeAttack::Configure(const Config& cfg) {
  BrainAction::Configure(cfg);
  cfg.Get("FaceTarget", FaceTarget);
}

void MeleeAttack::Initialization() {
  Character* c = OwnerCharacter();
  _handler = c ? c->FindAbility<WeaponHandler>() : nullptr;
  _move = c ? c->FindAbility<MoveAbility>() : nullptr;
  _facing = c ? c->FindAbility<FacingAbility>() : nullptr;
  if (!_handler) LogError(StaticTypeName, "the character has no WeaponHandler; it will not attack.");
}

void MeleeAttack::OnEnterState() {
  if (MoveAbility* m = _move.Get()) m->SetMovement(Vec3(0));
}

void MeleeAttack::PerformAction() {
  Brain* brain = _brain.Get();
  SceneObject* target = brain ? brain->Target() : nullptr;
  if (!target) return;
  if (MoveAbility* m = _move.Get()) m->SetMovement(Vec3(0));
  if (FacingAbility* f = _facing.Get(); f && FaceTarget) {
    Vec3 to = target->GetTransform().Position() - GetTransform().Position();
    // Dropping the height keeps the facing direction level when the target stands higher or lower.
    to.y = 0;
    f->ForcedRotation = true;
    f->ForcedRotationDirection = to;
  }
  if (WeaponHandler* h = _handler.Get()) h->ShootStart();
}

void MeleeAttack::OnExitState() {
  if (WeaponHandler* h = _handler.Get()) h->ShootStop();
  // Released under the same FaceTarget test that set it, so an action that does not turn the
  // character leaves a rotation forced by other code alone.
  if (FacingAbility* f = _facing.Get(); f && FaceTarget) f->ForcedRotation = false;
}

} // namespace framework
