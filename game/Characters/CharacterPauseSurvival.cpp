/*
 * Pauses and unpauses the character on two named game events; it listens only while enabled, so
 * events raised while it is disabled pass it by.
 */
#include "game/Characters/CharacterPauseSurvival.h"

#include "engine/scene/Registry.h"

namespace game {

REGISTER_COMPONENT(CharacterPauseSurvival);

void CharacterPauseSurvival::OnEnable() { EventBus<GameEvent>::Add(this); }
void CharacterPauseSurvival::OnDisable() { EventBus<GameEvent>::Remove(this); }

void CharacterPauseSurvival::OnEvent(const GameEvent& e) {
  if (e.EventName == "Pause")
    PauseCharacter();
  else if (e.EventName == "UnPause")
    UnPauseCharacter();
}

} // namespace game
