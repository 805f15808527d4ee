#pragma once
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// Plays an interface sound whenever a named game event is raised (the refill's fanfare on
/// "RefillEnd", for instance), while its object is active.
class GameEventSound : public Component, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(GameEventSound)
public:
  /// The named game event listened for (exact name).
  std::string Event;
  /// Clip of the sound folder to play.
  std::string Sound;
  /// Volume, 0 to 1.
  float Volume = 1;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
};

} // namespace game
