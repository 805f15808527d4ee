#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/IEventObject.h"
#include "game/Levels/InGameEvents/ILevelEvent.h"

#include <vector>

namespace game {

/// A random event: a group of event objects (safes) in the map, completed once every one of them
/// has been played. Some events are only chosen once given progression gates are open.
class LevelEvent : public Component, public ILevelEvent {
  SCRAPDAYS_COMPONENT(LevelEvent)
public:
  /// Ids of the progression gates that must all be open before the event can be chosen.
  std::vector<int> _progressionGatesIdsToUnlock;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void Update() override;

  int EventId() const override { return _eventId; }
  game::QuestType QuestType() const override { return game::QuestType::RandomEvent; }
  /// Shows every object (reset, in the world) and clears the completion.
  void ShowEvent() override;
  /// Hides every object; the flags keep their values.
  void HideEvent() override;
  /// Every required gate is open, and the event has objects to play.
  bool CanBeUsed() override;
  SceneObject* GetEventPointTransform() override { return &Object(); }
  bool IsCompleted() const override { return _isCompleted; }
  void SetEventId(int i) override { _eventId = i; }

  const std::vector<int>& ProgressionGatesIdsToUnlock() const { return _progressionGatesIdsToUnlock; }
  bool Shown() const { return _shown; }
  /// The objects collected at first use, in hierarchy order.
  const std::vector<IEventObject*>& Objects() const { return _objects; }

private:
  /// Collects the event objects below this object once (those on active objects).
  void InitializeEvent();
  bool AllObjectsPlayed();

  std::vector<IEventObject*> _objects;
  int _eventId = 0;
  bool _initialized = false;
  bool _shown = false;
  bool _isCompleted = false;
};

} // namespace game
