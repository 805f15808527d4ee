/*
 * Sets or clears the destination of the character's PathFollower according to the distance to the
 * brain's target. Initialization() finds the helpers and leaves the walking to the MoveAbility;
 * PerformAction() then chooses each time between pursuing and Stop(), which also ends the chase
 * when the state is left. The only movement sent from here is zero.
 */
#include "framework/ai/MoveTowardsTarget.h"

#include "engine/core/Log.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/nav/PathFollower.h"

namespace framework {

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
    LogError(StaticTypeName, "the character needs a MoveAbility and a PathFollower; it will not chase.");
    return;
  }
  // The walk goes through the MoveAbility, at its speed; a follower driving the capsule would not.
  _follower->DrivesController = false;
}

void MoveTowardsTarget::PerformAction() {
  Brain* brain = _brain.Get();
  SceneObject* target = brain ? brain->Target() : nullptr;
  PathFollower* follower = _follower.Get();
  if (!follower || !_move) return;
  Vec3 to = target ? target->GetTransform().Position() - GetTransform().Position() : Vec3(0);
  to.y = 0;
  // The target test comes first because a missing target leaves a zero offset. The limit itself
  // counts as reached: with MinimumDistance 0.5, an offset of 0.5 gives 0.25 against 0.25 and
  // stops.
  if (!target || glm::dot(to, to) <= MinimumDistance * MinimumDistance) {
    Stop();
    return;
  }
  // The transform is passed rather than a point, which lets the follower plan again as the target
  // moves.
  follower->SetDestination(&target->GetTransform());
}

void MoveTowardsTarget::OnExitState() { Stop(); }

// Runs at each performed action while the target is in range or missing, so the destination is
// cleared only when there is one.
void MoveTowardsTarget::Stop() {
  if (PathFollower* f = _follower.Get(); f && f->HasDestination()) f->ClearDestination();
  if (MoveAbility* m = _move.Get()) m->SetMovement(Vec3(0));
}

} // namespace framework
