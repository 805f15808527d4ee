/*
 * Opens the workbench screen from a trigger volume that is itself switched on and off by tutorial
 * progress. Game events lead to CheckWorkbenchAccess, which reads the stage from the player record
 * and sets the trigger and both indicators. OnTriggerEnter does not test the stage, so it depends
 * on that switching.
 */
#include "game/Levels/Camp/Workbench.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"

namespace game {

REGISTER_COMPONENT(Workbench);

namespace {
template <class T> void ReadRequired(const Config& cfg, const char* key, Ref<T>& out) {
  // Reports the missing key by name before the reference is read.
  if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef(key, out);
}
} // namespace

void Workbench::Configure(const Config& cfg) {
  ReadRequired(cfg, "_aciveIndicator", _aciveIndicator);
  ReadRequired(cfg, "_tutorialIndicator", _tutorialIndicator);
  ReadRequired(cfg, "_trigger", _trigger);
}

void Workbench::OnEnable() { EventBus<GameEvent>::Add(this); }

void Workbench::OnDisable() { EventBus<GameEvent>::Remove(this); }

void Workbench::OnEvent(const GameEvent& e) {
  const bool load = e.EventName == "Load";
  if (!load && e.EventName != "Refill" && e.EventName != "TutorialStageCompleted") return;
  // The record may hear "Load" after this station; the stage must be the loaded one.
  if (load) PlayerData::Instance().HandleLoadEvent(e);
  CheckWorkbenchAccess();
}

void Workbench::CheckWorkbenchAccess() {
  const int stage = PlayerData::Instance().TutorialStage;
  // Stage 1 has all three off, stage 2 turns on the trigger and active indicator, stage 3 adds the
  // tutorial indicator, and stage 4 drops only that one. Each reference is tested separately, so a
  // missing one does not stop the others.
  if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(stage > 1);
  if (SceneObject* active = _aciveIndicator.Get()) active->SetActive(stage > 1);
  if (SceneObject* tutorial = _tutorialIndicator.Get()) tutorial->SetActive(stage == 3);
}

void Workbench::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  if (GameplayManager* manager = GameplayManager::Instance()) manager->ShowWorkbenchUi();
}

} // namespace game
