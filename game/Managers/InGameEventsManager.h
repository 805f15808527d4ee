#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "game/Base/GameEvent.h"
#include "game/Base/Namespace.h"
#include "game/Base/Singleton.h"
#include "game/Levels/InGameEvents/QuestTypeInformations.h"
#include "game/Managers/EventInfo.h"
#include "game/Managers/InGameEventsManagerEvent.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace framework {
class ObjectPool;
} // namespace framework

namespace game {

/// Runs the quest layer of the map: every level event of the scene is registered under a number
/// at creation; the manager decides which are current (two random events a day, the refill event
/// once a refill area is usable, the tutorial's stages one by one), hangs a direction indicator on
/// the character for each, and drops them once completed (swept every 0.5 s). Random events and
/// the refill event only exist once the tutorial is over (stage above 4).
class InGameEventsManager : public Singleton<InGameEventsManager>,
                            public EventListener<GameEvent>,
                            public EventListener<InGameEventsManagerEvent> {
  SCRAPDAYS_COMPONENT(InGameEventsManager)
public:
  /// Asset path (assets/<path>.json) of the quest types' icons, colours and texts.
  std::string _questTypeInformations;
  /// Template id of one direction indicator (an object with an EventIndicator and a Poolable).
  std::string _eventIndicator;

  /// Random events chosen per day.
  static constexpr int RandomEventsPerDay = 2;
  /// Indicators made when the pool is built.
  static constexpr int IndicatorPoolSize = 10;
  /// Game seconds between two sweeps of completed events.
  static constexpr float CheckInterval = 0.5f;
  /// Game seconds after "Load" before the day's events are chosen and shown.
  static constexpr float LoadDelay = 1.0f;
  /// The last tutorial stage value; above it the tutorial is over.
  static constexpr int LastTutorialStage = 4;

  InGameEventsManager();
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnEvent(const GameEvent& e) override;
  void OnEvent(const InGameEventsManagerEvent& e) override;

  /// Ends every current event: indicators back to the pool, random events hidden.
  void HideActiveEvents();
  /// Draws up to two distinct usable random events (after the tutorial) and raises ShowEvents.
  void ChooseNewRandomEventsForDay();
  /// Shows the indicator sprite of every current event.
  void ShowEventIndicators();
  /// The current events in the order they became current (a new list).
  std::vector<EventInfo> GetCurrentEvents() const;
  /// The same without a copy, for readers that run often.
  const std::vector<std::pair<int, EventInfo>>& CurrentEvents() const { return _currentEvents; }
  /// Icon, colour and text of a quest type; null when the data has none.
  const QuestTypeInformation* GetEventInfoByQuestType(QuestType questType) const;
  /// Makes one registered event current and shows its indicator at once (the tutorial's stages).
  void AddCustomEvent(ILevelEvent& levelEvent);

  /// The registered events by id, in registration order.
  const std::vector<std::pair<int, ILevelEvent*>>& LevelEvents() const { return _levelEvents; }
  ObjectPool* Pooler() const { return _pooler.Get(); }

protected:
  void OnAwake() override;

private:
  void BuildIndicatorPool();
  void RegisterLevelEvents();
  ILevelEvent* Registered(int eventId) const;
  bool IsCurrent(int eventId) const;
  EventInfo* InitializeEvent(int eventId, SceneObject* character);
  EventIndicator* TakeIndicator(SceneObject* character);
  std::vector<int> GetRandomEventsToShow();
  void ShowIndicator(EventInfo& info);
  void OnRefillAreaEnabled();
  void SweepCompleted();
  SceneObject* CharacterObject();
  Routine ChooseAfterLoad();

  std::shared_ptr<const QuestTypeInformations> _infos;
  std::vector<std::pair<int, ILevelEvent*>> _levelEvents;
  Ref<ObjectPool> _pooler;
  std::vector<std::pair<int, EventInfo>> _currentEvents;
  double _timeToCheck = 0;
  std::vector<ILevelEvent*> _candidates;
  std::array<bool, 10> _reportedMissingInfo{};
};

} // namespace game
