#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Namespace.h"
#include "game/Base/Singleton.h"

#include <array>

namespace game {

class TutorialEvent;

/// Leads a new player through the first loop in five stages. The stage reached is the player
/// record's TutorialStage (0 while stage 1 is live ... 5 and above: over); the live stage's event
/// is handed to the in-game events manager, which points at it and lists it. A completed stage
/// is reported, saved and announced, and the next one follows a little later.
class TutorialManager : public Singleton<TutorialManager> {
  SCRAPDAYS_COMPONENT(TutorialManager)
public:
  /// The stage events; field n is started while TutorialStage is n - 1.
  Ref<TutorialEvent> _stage1TutorialEvent;
  Ref<TutorialEvent> _stage2TutorialEvent;
  Ref<TutorialEvent> _stage3TutorialEvent;
  Ref<TutorialEvent> _stage4TutorialEvent;
  Ref<TutorialEvent> _stage5TutorialEvent;

  static constexpr int StageCount = 5;
  /// Game seconds from the manager's first frame to the first stage it shows.
  static constexpr float StartDelay = 1.5f;
  /// Game seconds from a completed stage to the next one.
  static constexpr float NextStageDelay = 1.3f;

  TutorialManager();
  void Configure(const Config& cfg) override;
  void OnStart() override;

  /// Starts the stage event that matches TutorialStage; nothing once the tutorial is over.
  void ShowCurrentTutorial();
  void StartStage1Tutorial() { StartStage(1); }
  void StartStage2Tutorial() { StartStage(2); }
  void StartStage3Tutorial() { StartStage(3); }
  void StartStage4Tutorial() { StartStage(4); }
  void StartStage5Tutorial() { StartStage(5); }
  /// The live stage's goal is reached: report, advance, save, announce, and bring on the next.
  void TutorialCompleted();
  /// Whether the player can reach the live stage's goal with what they hold (true once the
  /// tutorial is over, and for stages that cost nothing).
  bool LiveStageWithinReach() const;

private:
  void StartStage(int stage);
  TutorialEvent* StageEvent(int stage) const;
  void Advance();
};

} // namespace game
