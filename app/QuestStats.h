#pragma once
#include "app/Namespace.h"
#include "engine/core/EventBus.h"
#include "engine/scene/Component.h"
#include "game/Managers/InGameEventsManagerEvent.h"

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace app {

/// What a run did with the quests, for its summary: random events completed (as the events
/// announce it) and safes opened. Lives on an object of the run's scene.
class QuestStats : public Component, public EventListener<InGameEventsManagerEvent> {
  SCRAPDAYS_COMPONENT(QuestStats)
public:
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const InGameEventsManagerEvent& e) override;

  int EventsCompleted() const { return _eventsCompleted; }
  /// Openings of every safe of the scene since it was built.
  int SafesOpened() const;
  /// "Quests: 4 events completed, 9 safes opened."; empty in a scene without quests.
  std::string Text() const;
  /// {"questEventsCompleted", "safesOpened"}; both null in a scene without quests.
  nlohmann::json Json() const;

private:
  int _eventsCompleted = 0;
};

} // namespace app
