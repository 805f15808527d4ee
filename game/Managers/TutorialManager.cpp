/*
 * Walks the player record's stage counter up to 5, handing each stage's event to
 * InGameEventsManager. A delayed call reads the counter and starts the matching stage; completing
 * or skipping that stage raises the counter, asks for a save and schedules the same read again.
 * The counter lives in PlayerData, so a reloaded scene resumes at the stage it finds there.
 */
#include "game/Managers/TutorialManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "game/Analytics/AnalyticsEvents.h"
#include "game/Base/GameEvent.h"
#include "game/Levels/InGameEvents/TutorialEvent.h"
#include "game/Managers/InGameEventsManager.h"
#include "game/Players/PlayerData.h"

#include <fmt/format.h>

namespace game {

REGISTER_COMPONENT(TutorialManager);

namespace {
// Indexed by stage minus one, for the config keys and for the name in the skip warning, so the
// order has to match the fields array in Configure.
constexpr std::array<const char*, TutorialManager::StageCount> StageFields{
    "_stage1TutorialEvent", "_stage2TutorialEvent", "_stage3TutorialEvent", "_stage4TutorialEvent",
    "_stage5TutorialEvent"};
} // namespace

TutorialManager::TutorialManager() {
  // The stage events belong to this scene.
  _persistent = false;
}

void TutorialManager::Configure(const Config& cfg) {
  Singleton::Configure(cfg);
  std::array<Ref<TutorialEvent>*, StageCount> fields{&_stage1TutorialEvent, &_stage2TutorialEvent,
                                                     &_stage3TutorialEvent, &_stage4TutorialEvent,
                                                     &_stage5TutorialEvent};
  for (size_t i = 0; i < fields.size(); ++i) {
    if (!cfg.Has(StageFields[i])) {
      cfg.Error(StageFields[i], fmt::format("is not set; stage {0} of the tutorial will be skipped", i + 1));
      continue;
    }
    cfg.GetRef(StageFields[i], *fields[i]);
  }
}

void TutorialManager::OnStart() {
  CallLater([this] { ShowCurrentTutorial(); }, StartDelay);
}

TutorialEvent* TutorialManager::StageEvent(int stage) const {
  switch (stage) {
  case 1:
    return _stage1TutorialEvent.Get();
  case 2:
    return _stage2TutorialEvent.Get();
  case 3:
    return _stage3TutorialEvent.Get();
  case 4:
    return _stage4TutorialEvent.Get();
  case 5:
    return _stage5TutorialEvent.Get();
  default:
    return nullptr;
  }
}

// The counter holds completed stages, so each case is one below the stage it starts: 2 starts
// stage 3, and 5 reaches the default and ends the chain.
void TutorialManager::ShowCurrentTutorial() {
  switch (PlayerData::Instance().TutorialStage) {
  case 0:
    StartStage1Tutorial();
    break;
  case 1:
    StartStage2Tutorial();
    break;
  case 2:
    StartStage3Tutorial();
    break;
  case 3:
    StartStage4Tutorial();
    break;
  case 4:
    StartStage5Tutorial();
    break;
  default:
    break;
  }
}

void TutorialManager::StartStage(int stage) {
  TutorialEvent* event = StageEvent(stage);
  InGameEventsManager* events = InGameEventsManager::Instance();
  // An event the events manager never numbered (switched off when it was created) could not be
  // shown either: a stage without its event would hold the player there for good.
  if (!event || event->EventId() == 0 || !events) {
    LogWarning(StaticTypeName, "stage {0} of the tutorial has no usable event ('{1}'); it is skipped.", stage,
               StageFields[static_cast<size_t>(stage - 1)]);
    // Skipping bypasses TutorialCompleted, so no analytics event is sent; the next stage is tried
    // after the usual 1.3 s.
    Advance();
    return;
  }
  events->AddCustomEvent(*event);
}

bool TutorialManager::LiveStageWithinReach() const {
  // Once the tutorial is over this asks for stage 6, for which StageEvent returns null, and null
  // counts as within reach.
  TutorialEvent* event = StageEvent(PlayerData::Instance().TutorialStage + 1);
  return !event || event->GoalWithinReach();
}

void TutorialManager::TutorialCompleted() {
  const int stage = PlayerData::Instance().TutorialStage + 1;
  Log::Info("Tutorial stage {0} completed at {1:.1f} s.", stage, Time::GameTime());
  AnalyticsEvents::SendTutorialEvent(fmt::format("stage_{0}", stage));
  Advance();
}

void TutorialManager::Advance() {
  // Raised before the two events, so that a listener reading the record sees the new stage.
  PlayerData::Instance().TutorialStage += 1;
  GameEvent::Trigger("Save");
  GameEvent::Trigger("TutorialStageCompleted");
  CallLater([this] { ShowCurrentTutorial(); }, NextStageDelay);
}

} // namespace game
