/*
 * Copies the input source's movement into the character's movement ability early in the frame.
 * Both ends are looked up once at initialisation; if either is missing, an error is logged there
 * and the per-frame step does nothing.
 */
#include "game/Input/CharacterInputFeed.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/input/InputSource.h"

namespace game {

REGISTER_COMPONENT(CharacterInputFeed);

void CharacterInputFeed::Initialization() {
  Ability::Initialization();
  _input = Get<InputSource>();
  if (!_input) _input = World::Current()->GetScene().FindFirst<InputSource>(false);
  Character* character = Owner();
  _move = character ? character->FindAbility<MoveAbility>() : nullptr;
  if (!_input) LogError(StaticTypeName, "no input manager in the scene; nothing steers.");
  if (!_move) LogError(StaticTypeName, "the character has no MoveAbility.");
}

void CharacterInputFeed::EarlyProcessAbility() {
  MoveAbility* move = _move.Get();
  const InputSource* input = _input.Get();
  // Without permission the ability isn't written to at all, so it keeps the last movement it was
  // given rather than a zero.
  if (!move || !input || !AbilityPermitted) return;
  move->SetMovement(input->PrimaryMovement());
}

} // namespace game
