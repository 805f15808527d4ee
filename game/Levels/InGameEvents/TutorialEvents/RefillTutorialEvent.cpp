/*
 * Completes the stage from the game event bus: other event names, and refills while the stage is
 * hidden or already completed, are dropped before the manager is told.
 */
#include "game/Levels/InGameEvents/TutorialEvents/RefillTutorialEvent.h"

#include "engine/scene/Registry.h"
#include "game/Managers/TutorialManager.h"

namespace game {

REGISTER_COMPONENT(RefillTutorialEvent);

void RefillTutorialEvent::OnEnable() { EventBus<GameEvent>::Add(this); }
void RefillTutorialEvent::OnDisable() { EventBus<GameEvent>::Remove(this); }

void RefillTutorialEvent::OnEvent(const GameEvent& e) {
  if (!_shown || _isCompleted || e.EventName != "Refill") return;
  _isCompleted = true;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialCompleted();
  HideEvent();
}

} // namespace game
