/*
 * Checks the melee upgrade when the workbench screen closes instead of following the upgrade
 * itself. Both the completion test and GoalWithinReach start from the melee weapon equipped at
 * that moment and read its level from the player data, so neither keeps a copy that could go
 * stale.
 */
#include "game/Levels/InGameEvents/TutorialEvents/WorkbenchActivateTutorialEvent.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Managers/TutorialManager.h"
#include "game/Players/PlayerData.h"

namespace game {

REGISTER_COMPONENT(WorkbenchActivateTutorialEvent);

void WorkbenchActivateTutorialEvent::OnEnable() { EventBus<GameEvent>::Add(this); }
void WorkbenchActivateTutorialEvent::OnDisable() { EventBus<GameEvent>::Remove(this); }

Inventory* WorkbenchActivateTutorialEvent::PlayersInventory() {
  if (!_inventory)
    if (World* world = World::Current()) _inventory = world->GetScene().FindFirst<Inventory>(false);
  return _inventory.Get();
}

bool WorkbenchActivateTutorialEvent::MeleeUpgraded() {
  Inventory* inventory = PlayersInventory();
  const auto melee = inventory ? inventory->GetEquippedWeaponByType(WeaponType::Melee) : nullptr;
  // No inventory or no melee weapon counts as not upgraded; level 1 fails and level 2 passes.
  return melee && PlayerData::Instance().GetWeaponInfo(melee->WeaponId).Level > 1;
}

bool WorkbenchActivateTutorialEvent::GoalWithinReach() {
  Inventory* inventory = PlayersInventory();
  const auto melee = inventory ? inventory->GetEquippedWeaponByType(WeaponType::Melee) : nullptr;
  // Without a melee weapon the screen lets the player go and caps would not help either.
  if (!melee) return true;
  const int level = PlayerData::Instance().GetWeaponInfo(melee->WeaponId).Level;
  // The order matters: the last-level test comes before the price, so no cost is asked for beyond
  // the last level. At level 1 with a price of 40, 40 caps are enough and 39 are not. The
  // inventory can't be null here, since melee came from it.
  return level > 1 || melee->IsLastLevel(level) || melee->GetCostByLevel(level) <= inventory->CurrentBottleCaps();
}

void WorkbenchActivateTutorialEvent::OnEvent(const GameEvent& e) {
  // MeleeUpgraded comes last, so the inventory is searched only when a shown, open stage sees the
  // screen close.
  if (!_shown || _isCompleted || e.EventName != "WorkbenchDeActivate" || !MeleeUpgraded()) return;
  _isCompleted = true;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialCompleted();
  HideEvent();
}

} // namespace game
