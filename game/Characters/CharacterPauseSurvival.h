#pragma once
#include "engine/core/EventBus.h"
#include "framework/character/PauseAbility.h"
#include "game/Base/GameEvent.h"

namespace game {

/// Pauses the character on the game event "Pause" and resumes it on "UnPause".
class CharacterPauseSurvival : public PauseAbility, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(CharacterPauseSurvival)
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
};

} // namespace game
