/*
 * Stamps the game time of tutorial completions heard on the GameEvent bus while enabled, and
 * reports them as a line of text or as JSON. Both reports read the times through CompletedAt,
 * where a negative value means not completed.
 */
#include "app/TutorialStats.h"

#include "engine/core/Time.h"
#include "game/Players/PlayerData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

void TutorialStats::OnEnable() { EventBus<GameEvent>::Add(this); }
void TutorialStats::OnDisable() { EventBus<GameEvent>::Remove(this); }

void TutorialStats::OnEvent(const GameEvent& e) {
  if (e.EventName != "TutorialStageCompleted") return;
  // The stage comes from the record, not from the event, so the record must have advanced before
  // the event is raised.
  const int stage = PlayerData::Instance().TutorialStage;
  if (stage < 1 || stage > LastStage) return;
  // The first completion counts: an event raised again for the same stage changes nothing.
  double& at = _completedAt[static_cast<size_t>(stage - 1)];
  if (at < 0) at = Time::GameTime();
}

double TutorialStats::CompletedAt(int stage) const {
  if (stage < 1 || stage > LastStage) return -1;
  return _completedAt[static_cast<size_t>(stage - 1)];
}

std::string TutorialStats::Text() const {
  std::string stages;
  for (int s = 1; s <= LastStage; ++s)
    if (CompletedAt(s) >= 0) stages += fmt::format("{}{} at {:.1f} s", stages.empty() ? "" : ", ", s, CompletedAt(s));
  return stages.empty() ? std::string() : "Tutorial stages completed: " + stages + ".";
}

nlohmann::json TutorialStats::Json() const {
  // Stages 1 to LastStage all get a key, null when not completed, so the object's shape is the
  // same in every run.
  nlohmann::json seconds = nlohmann::json::object();
  for (int s = 1; s <= LastStage; ++s)
    seconds[std::to_string(s)] = CompletedAt(s) >= 0 ? nlohmann::json(CompletedAt(s)) : nlohmann::json();
  return {{"stageReached", PlayerData::Instance().TutorialStage},
          {"stageSeconds", seconds},
          {"endSecond", CompletedAt(LastStage) >= 0 ? nlohmann::json(CompletedAt(LastStage)) : nlohmann::json()}};
}

} // namespace app
