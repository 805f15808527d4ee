#include "game/Levels/TutorialStandIn.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerData.h"

namespace game {

REGISTER_COMPONENT(TutorialStandIn);

void TutorialStandIn::OnEnable() { EventBus<PlayerDataEvent>::Add(this); }
void TutorialStandIn::OnDisable() { EventBus<PlayerDataEvent>::Remove(this); }

void TutorialStandIn::OnEvent(const PlayerDataEvent& e) {
  if (e.EventType != PlayerDataEventType::Loaded) return;
  PlayerData& record = PlayerData::Instance();
  if (record.TutorialStage >= CompletedStage) return;
  Log::Info("No tutorial in this map yet: tutorial stage {0} is taken as completed.", record.TutorialStage);
  record.TutorialStage = CompletedStage;
  record.Save(false);
  // What a finished stage announces: gates and stations that wait for a stage look again.
  GameEvent::Trigger("TutorialStageCompleted");
}

} // namespace game
