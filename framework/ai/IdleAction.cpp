/*
 * Looks up the character's MoveAbility once and sends it zero movement at each performed action;
 * without a character or that ability it does nothing.
 */
#include "framework/ai/IdleAction.h"

#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"

namespace framework {

REGISTER_COMPONENT(IdleAction);

void IdleAction::Initialization() {
  Character* c = OwnerCharacter();
  _move = c ? c->FindAbility<MoveAbility>() : nullptr;
}

void IdleAction::PerformAction() {
  if (MoveAbility* m = _move.Get()) m->SetMovement(Vec3(0));
}

} // namespace framework
