/*
 * Announces a stage's completion on the bus once per showing. Update waits for _isCompleted, which
 * derived stages set, and ShowEvent arms the announcement again.
 */
#include "game/Levels/InGameEvents/TutorialEvent.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Levels/InGameEvents/QuestTypeField.h"
#include "game/Managers/InGameEventsManagerEvent.h"

namespace game {

REGISTER_COMPONENT(TutorialEvent);

void TutorialEvent::Configure(const Config& cfg) { ReadQuestType(cfg, "_questType", _questType); }

void TutorialEvent::Update() {
  if (!_isCompleted || _completedEventSent) return;
  // Set before the trigger, so a listener that shows the stage again at once does not have its
  // re-arming overwritten.
  _completedEventSent = true;
  InGameEventsManagerEvent::Trigger(InGameEventsManagerEventType::InGameEventCompleted, _eventId);
}

void TutorialEvent::ShowEvent() {
  _shown = true;
  _completedEventSent = false;
}

void TutorialEvent::HideEvent() { _shown = false; }

} // namespace game
