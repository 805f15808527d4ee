#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

/// When the tutorial's stages were completed in this run, for the summary: the game second of
/// every "TutorialStageCompleted", filed under the stage the record holds after it (1: the first
/// stage is done). A stage passed before the run began has no second. Lives on an object of the
/// run's scene.
class TutorialStats : public Component, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(TutorialStats)
public:
  /// The record's stage once the tutorial is over.
  static constexpr int LastStage = 5;

  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const GameEvent& e) override;

  /// Game second stage `stage` (1 to LastStage) was completed in this run, or a negative number.
  double CompletedAt(int stage) const;
  /// "Tutorial stages completed: 1 at 4.2 s, 2 at 19.0 s."; empty when none was completed.
  std::string Text() const;
  /// {"stageReached": 5, "stageSeconds": {"1": 4.2, ..., "5": null}, "endSecond": 80.1}
  nlohmann::json Json() const;

private:
  std::array<double, LastStage> _completedAt{-1, -1, -1, -1, -1};
};

} // namespace app
