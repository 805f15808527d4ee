#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "game/Base/GameEvent.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"

namespace game {

class Inventory;

/// Tutorial stage: upgrade the melee weapon at the workbench. Closing the workbench screen while
/// the stage is shown completes it once the equipped melee weapon is above level 1; closing it
/// without the upgrade leaves the stage open.
class WorkbenchActivateTutorialEvent : public TutorialEvent, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(WorkbenchActivateTutorialEvent)
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
  SceneObject* GetEventPointTransform() override { return &Object(); }
  /// The melee weapon is upgraded already, or its next level is within the caps held.
  bool GoalWithinReach() override;

private:
  bool MeleeUpgraded();
  Inventory* PlayersInventory();

  Ref<Inventory> _inventory;
};

} // namespace game
