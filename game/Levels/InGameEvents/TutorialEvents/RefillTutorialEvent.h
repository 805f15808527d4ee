#pragma once
#include "engine/core/EventBus.h"
#include "game/Base/GameEvent.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"

namespace game {

/// Tutorial stage: refill at a camp. A "Refill" while the stage is shown completes it.
class RefillTutorialEvent : public TutorialEvent, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(RefillTutorialEvent)
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
  SceneObject* GetEventPointTransform() override { return &Object(); }
};

} // namespace game
