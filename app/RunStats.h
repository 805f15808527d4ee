#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "framework/events/CharacterEvents.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

/// What a run did, for its summary: kills and deaths as the characters report them, writes of
/// the save store since the run began, and the record's day, tutorial stage and caps at the end.
/// Lives on an object of the run's scene, so that it goes when the world goes.
class RunStats : public Component, public EventListener<CharacterDeathEvent> {
  SCRAPDAYS_COMPONENT(RunStats)
public:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const CharacterDeathEvent& e) override;

  int Kills() const { return _kills; }
  int Deaths() const { return _deaths; }
  long FileWrites() const;
  /// "Days reached: 3. Kills: 12 (deaths 1). Caps: 450. Tutorial stage: 5. File writes: 9."
  std::string Text() const;
  /// {"day", "kills", "deaths", "caps" (null without an inventory), "fileWrites"}
  nlohmann::json Json() const;

private:
  int _kills = 0;
  int _deaths = 0;
  long _writesAtStart = 0;
};

} // namespace app
