#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"

namespace framework {
class Health;
} // namespace framework

namespace game {

/// The player's character glue: every refill brings its health back to the maximum.
class PlayersCharacter : public Component, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(PlayersCharacter)
public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;

private:
  Ref<Health> _health;
};

} // namespace game
