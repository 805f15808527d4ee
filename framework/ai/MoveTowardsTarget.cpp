#include "framework/ai/MoveTowardsTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/nav/PathFollower.h"

REGISTER_COMPONENT(MoveTowardsTarget);

void MoveTowardsTarget::Configure(const Config& cfg) {
  BrainAction::Configure(cfg);
  cfg.Get("MinimumDistance", MinimumDistance);
}

void MoveTowardsTarget::Initialization() {
  Character* c = OwnerCharacter();
  _move = c ? c->FindAbility<MoveAbility>() : nullptr;
  _follower = c ? c->Object().GetInChildren<PathFollower>(true) : GetInParents<PathFollower>();
  if (!_move || !_follower) {
    Log::Error("'{0}' (MoveTowardsTarget): the character needs a MoveAbility and a PathFollower; it will not chase.",
               Object().Path());
    return;
  }
  // The walk goes through the MoveAbility; a follower that also drove the capsule would fight it.
  _follower->DrivesController = false;
}

void MoveTowardsTarget::OnEnterState() { _heading = Vec3(0); }

void MoveTowardsTarget::PerformAction() {
  Brain* brain = _brain.Get();
  SceneObject* target = brain ? brain->Target() : nullptr;
  PathFollower* follower = _follower.Get();
  MoveAbility* move = _move.Get();
  if (!follower || !move) return;
  if (!target) {
    Stop();
    return;
  }
  follower->SetDestination(&target->GetTransform());
  Vec3 to = target->GetTransform().Position() - GetTransform().Position();
  to.y = 0;
  if (glm::dot(to, to) <= MinimumDistance * MinimumDistance) {
    move->SetMovement(Vec3(0));
    return;
  }
  const Vec3& desired = follower->DesiredDirection();
  if (glm::dot(desired, desired) > 0)
    _heading = desired;
  else if (!follower->IsPlanPending())
    _heading = Vec3(0);
  move->SetMovement(_heading);
}

void MoveTowardsTarget::OnExitState() { Stop(); }

void MoveTowardsTarget::Stop() {
  _heading = Vec3(0);
  if (PathFollower* f = _follower.Get()) f->ClearDestination();
  if (MoveAbility* m = _move.Get()) m->SetMovement(Vec3(0));
}
