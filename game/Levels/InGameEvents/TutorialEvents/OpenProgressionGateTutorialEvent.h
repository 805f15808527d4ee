#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Players/PlayerDataEvent.h"

namespace game {

class Inventory;

/// Tutorial stage: pay into a progression gate. The payment that brings what was paid into the
/// gate `_gateId` to `_gateCost` or more, while the stage is shown, completes it.
class OpenProgressionGateTutorialEvent : public TutorialEvent, public EventListener<PlayerDataEvent> {
  SCRAPDAYS_COMPONENT(OpenProgressionGateTutorialEvent)
public:
  /// The gate to pay into.
  int _gateId = 0;
  /// What must have been paid into it.
  int _gateCost = 0;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const PlayerDataEvent& e) override;
  SceneObject* GetEventPointTransform() override { return &Object(); }
  /// What is still to pay up to `_gateCost` is within the caps held.
  bool GoalWithinReach() override;

private:
  Ref<Inventory> _inventory;
};

} // namespace game
