/*
 * Listens for resource changes for as long as the component is enabled and lets the stage's own
 * flags decide which one counts, so pickups before the stage is shown or after it is completed are
 * ignored.
 */
#include "game/Levels/InGameEvents/TutorialEvents/GatherResourcesTutorialEvent.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Items/Loot/LootSurvival.h"
#include "game/Managers/TutorialManager.h"

namespace game {

REGISTER_COMPONENT(GatherResourcesTutorialEvent);

void GatherResourcesTutorialEvent::Configure(const Config& cfg) {
  TutorialEvent::Configure(cfg);
  if (!cfg.Has("_loot")) cfg.Error("_loot", "is not set; the stage throws out no loot");
  cfg.GetRef("_loot", _loot);
}

void GatherResourcesTutorialEvent::OnEnable() { EventBus<ResourcesInventoryEvent>::Add(this); }
void GatherResourcesTutorialEvent::OnDisable() { EventBus<ResourcesInventoryEvent>::Remove(this); }

void GatherResourcesTutorialEvent::ShowEvent() {
  // The base runs first so that the stage is already live should SpawnLoot itself lead to a
  // resource change.
  TutorialEvent::ShowEvent();
  if (LootSurvival* loot = _loot.Get()) loot->SpawnLoot();
}

void GatherResourcesTutorialEvent::OnEvent(const ResourcesInventoryEvent& e) {
  if (!_shown || _isCompleted || e.InventoryEventType != ResourcesInventoryEventType::ResourcesChanged) return;
  // Set before the manager is told, so a resource change raised inside that call stops at the
  // check above.
  _isCompleted = true;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialCompleted();
  HideEvent();
}

} // namespace game
