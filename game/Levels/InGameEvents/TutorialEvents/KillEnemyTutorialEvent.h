#pragma once
#include "engine/core/Handle.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"

namespace framework {
class Health;
} // namespace framework

namespace game {

class SpawnedEnemy;

/// Tutorial stage: kill one enemy placed in the map. Showing the stage brings the enemy into the
/// world where it stands; its death completes the stage, whether or not the stage is still shown
/// (a death or a refill offer only takes its indicator away).
class KillEnemyTutorialEvent : public TutorialEvent {
  SCRAPDAYS_COMPONENT(KillEnemyTutorialEvent)
public:
  /// The enemy to kill, kept switched off in the map until its stage.
  Ref<SpawnedEnemy> _enemy;

  void Configure(const Config& cfg) override;
  void OnDestroy() override;
  void ShowEvent() override;
  /// The enemy, so that the indicator follows it.
  SceneObject* GetEventPointTransform() override;

private:
  void Unsubscribe();
  void OnEnemyDeath();

  Ref<Health> _health;
  int _deathListener = 0;
};

} // namespace game
