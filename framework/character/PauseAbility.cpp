/*
 * Passes pause and resume requests to the owning character, which holds the paused state itself;
 * without an owner nothing happens and CharacterPaused is false.
 */
#include "framework/character/PauseAbility.h"

#include "engine/scene/Registry.h"
#include "framework/character/Character.h"

namespace framework {

REGISTER_COMPONENT(PauseAbility);

void PauseAbility::PauseCharacter() {
  if (!AbilityPermitted) return;
  if (Character* c = Owner()) c->SetPaused(true);
}

void PauseAbility::UnPauseCharacter() {
  if (Character* c = Owner()) c->SetPaused(false);
}

bool PauseAbility::CharacterPaused() const {
  Character* c = Owner();
  return c && c->Paused();
}

} // namespace framework
