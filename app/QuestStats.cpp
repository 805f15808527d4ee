/*
 * Counts completed random events as the event bus announces them while the component is enabled,
 * and reads safe openings from the scene only when asked. Both reports look for an events manager
 * first and give an empty or null result without one. A world must be current when they are
 * called.
 */
#include "app/QuestStats.h"

#include "engine/scene/World.h"
#include "game/Levels/InGameEvents/SafeWithLoot.h"
#include "game/Managers/InGameEventsManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace app {

void QuestStats::OnEnable() { EventBus<InGameEventsManagerEvent>::Add(this); }

void QuestStats::OnDisable() { EventBus<InGameEventsManagerEvent>::Remove(this); }

void QuestStats::OnEvent(const InGameEventsManagerEvent& e) {
  if (e.EventType != InGameEventsManagerEventType::InGameEventCompleted) return;
  const auto* manager = World::Current()->GetScene().FindFirst<game::InGameEventsManager>(false);
  if (!manager) return;
  // The quest type is looked up by the announced id among the manager's level events; completions
  // of other types are not counted.
  for (const auto& [id, event] : manager->LevelEvents())
    if (id == e.EventId && event->QuestType() == game::QuestType::RandomEvent) ++_eventsCompleted;
}

int QuestStats::SafesOpened() const {
  int n = 0;
  // Summed afresh at each call from the safes found at that moment.
  for (const game::SafeWithLoot* safe : World::Current()->GetScene().FindAll<game::SafeWithLoot>(false))
    n += safe->TimesOpened();
  return n;
}

std::string QuestStats::Text() const {
  if (!World::Current()->GetScene().FindFirst<game::InGameEventsManager>(false)) return {};
  return fmt::format("Quests: {} events completed, {} safes opened.", _eventsCompleted, SafesOpened());
}

nlohmann::json QuestStats::Json() const {
  // The keys stay present with null, which keeps a scene without quests distinct from a run that
  // completed 0.
  if (!World::Current()->GetScene().FindFirst<game::InGameEventsManager>(false))
    return {{"questEventsCompleted", nullptr}, {"safesOpened", nullptr}};
  return {{"questEventsCompleted", _eventsCompleted}, {"safesOpened", SafesOpened()}};
}

} // namespace app
