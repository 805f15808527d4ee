/*
 * Judges the stage by the total recorded for the gate in the player data, not by single payments.
 * A payment event is only the cue to read that total again, and GoalWithinReach compares what is
 * left of it with the caps held.
 */
#include "game/Levels/InGameEvents/TutorialEvents/OpenProgressionGateTutorialEvent.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/TutorialManager.h"
#include "game/Players/PlayerData.h"

namespace game {

REGISTER_COMPONENT(OpenProgressionGateTutorialEvent);

void OpenProgressionGateTutorialEvent::Configure(const Config& cfg) {
  TutorialEvent::Configure(cfg);
  if (!cfg.Has("_gateId")) cfg.Error("_gateId", "is not set");
  cfg.Get("_gateId", _gateId);
  cfg.AtLeast("_gateCost", _gateCost, 0);
}

void OpenProgressionGateTutorialEvent::OnEnable() { EventBus<PlayerDataEvent>::Add(this); }
void OpenProgressionGateTutorialEvent::OnDisable() { EventBus<PlayerDataEvent>::Remove(this); }

void OpenProgressionGateTutorialEvent::OnEvent(const PlayerDataEvent& e) {
  if (!_shown || _isCompleted || e.EventType != PlayerDataEventType::MoneySpentOnProgressGateChanged) return;
  // The total counts across payments: with a cost of 50, a total of 49 returns here and 50
  // completes the stage.
  if (PlayerData::Instance().MoneySpentOnProgressionGate(_gateId) < _gateCost) return;
  _isCompleted = true;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialCompleted();
  HideEvent();
}

bool OpenProgressionGateTutorialEvent::GoalWithinReach() {
  // The inventory is looked up on first need and kept; while the handle is empty, each call
  // searches again.
  if (!_inventory)
    if (World* world = World::Current()) _inventory = world->GetScene().FindFirst<Inventory>(false);
  const Inventory* inventory = _inventory.Get();
  // With a cost of 100 and 70 paid, 30 are missing, so 30 caps are enough. A gate already paid up
  // needs no inventory.
  const int missing = _gateCost - PlayerData::Instance().MoneySpentOnProgressionGate(_gateId);
  return missing <= 0 || (inventory && inventory->CurrentBottleCaps() >= missing);
}

} // namespace game
