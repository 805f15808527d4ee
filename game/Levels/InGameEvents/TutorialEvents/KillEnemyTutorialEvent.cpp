/*
 * Ties the completion of a tutorial stage to the death listener of one enemy. ShowEvent wakes and
 * spawns the enemy, then registers the listener; OnEnemyDeath removes it and reports to the
 * tutorial manager. The listener id, 0 when none is held, keeps registration and removal paired
 * across repeated showings and destruction.
 */
#include "game/Levels/InGameEvents/TutorialEvents/KillEnemyTutorialEvent.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/health/Health.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/Managers/TutorialManager.h"

namespace game {

REGISTER_COMPONENT(KillEnemyTutorialEvent);

void KillEnemyTutorialEvent::Configure(const Config& cfg) {
  TutorialEvent::Configure(cfg);
  if (!cfg.Has("_enemy")) cfg.Error("_enemy", "is not set; the stage is passed without a fight");
  cfg.GetRef("_enemy", _enemy);
}

void KillEnemyTutorialEvent::OnDestroy() { Unsubscribe(); }

void KillEnemyTutorialEvent::Unsubscribe() {
  if (Health* h = _health.Get(); h && _deathListener) h->RemoveDeathListener(_deathListener);
  _deathListener = 0;
  _health = nullptr;
}

void KillEnemyTutorialEvent::ShowEvent() {
  TutorialEvent::ShowEvent();
  // Drops the listener of an earlier showing; otherwise its id would be overwritten below and it
  // could no longer be removed.
  Unsubscribe();
  SpawnedEnemy* enemy = _enemy.Get();
  if (!enemy) {
    // Nothing to kill would hold the player at this stage for good.
    LogWarning(StaticTypeName, "no enemy to kill; the stage is passed.");
    // Unsubscribe has just cleared _health, so this call skips the listener removal and goes
    // straight to the completion.
    OnEnemyDeath();
    return;
  }
  enemy->Object().SetActive(true);
  enemy->Initialize();
  enemy->Spawn(enemy->GetTransform().Position(), math::Identity);
  _health = enemy->Get<Health>();
  // The listener holds a Ref instead of a raw pointer, so a death reported after this component is
  // gone finds null and does nothing.
  Ref<KillEnemyTutorialEvent> self(this);
  if (Health* h = _health.Get())
    _deathListener = h->AddDeathListener([self] {
      if (KillEnemyTutorialEvent* e = self.Get()) e->OnEnemyDeath();
    });
}

SceneObject* KillEnemyTutorialEvent::GetEventPointTransform() {
  SpawnedEnemy* enemy = _enemy.Get();
  return enemy ? &enemy->Object() : &Object();
}

void KillEnemyTutorialEvent::OnEnemyDeath() {
  // One death completes the stage once; the enemy's later lives belong to nobody.
  if (Health* h = _health.Get(); h && _deathListener) h->RemoveDeathListener(_deathListener);
  _deathListener = 0;
  _isCompleted = true;
  if (TutorialManager* manager = TutorialManager::Instance()) manager->TutorialCompleted();
  HideEvent();
}

} // namespace game
