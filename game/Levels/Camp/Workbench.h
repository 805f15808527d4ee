#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"

namespace game {

/// A trigger volume at the workbench: walking in opens the workbench screen once the tutorial has
/// reached it. Access follows the tutorial stage on "Load", "Refill" and "TutorialStageCompleted".
class Workbench : public Component, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(Workbench)
public:
  /// Shown while the workbench can be used.
  Ref<SceneObject> _aciveIndicator;
  /// Shown during the workbench stage of the tutorial.
  Ref<SceneObject> _tutorialIndicator;
  /// The workbench's trigger volume; on only once the workbench can be used.
  Ref<Collider> _trigger;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;
  void OnTriggerEnter(Collider& other) override;

  /// Trigger and active indicator from stage 2 on; tutorial indicator at stage 3 only.
  void CheckWorkbenchAccess();
};

} // namespace game
