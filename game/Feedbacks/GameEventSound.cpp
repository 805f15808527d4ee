/*
 * Listens on the game event bus and plays one interface sound for each event whose name matches
 * the configured one.
 */
#include "game/Feedbacks/GameEventSound.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/audio/Audio.h"

namespace game {

REGISTER_COMPONENT(GameEventSound);

void GameEventSound::Configure(const Config& cfg) {
  for (const char* field : {"Event", "Sound"})
    if (!cfg.Has(field)) cfg.Error(field, "is not set");
  cfg.Get("Event", Event);
  cfg.Get("Sound", Sound);
  cfg.Get("Volume", Volume);
}

// Paired with the removal in OnDisable, so a switched-off object hears no events and stays silent.
void GameEventSound::OnEnable() { EventBus<GameEvent>::Add(this); }
void GameEventSound::OnDisable() { EventBus<GameEvent>::Remove(this); }

void GameEventSound::OnEvent(const GameEvent& e) {
  if (e.EventName == Event && !Sound.empty()) Audio::Main().PlayUi(Sound, Volume);
}

} // namespace game
