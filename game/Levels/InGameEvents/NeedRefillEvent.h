#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/ILevelEvent.h"

namespace game {

/// The standing quest that sends the player back to a camp to refill. It points at the camp the
/// player entered last and never completes by itself: a refill, a death or a load ends it.
class NeedRefillEvent : public Component, public ILevelEvent {
  SCRAPDAYS_COMPONENT(NeedRefillEvent)
public:
  int EventId() const override { return _eventId; }
  game::QuestType QuestType() const override { return game::QuestType::NeedRefill; }
  void ShowEvent() override {}
  void HideEvent() override {}
  bool CanBeUsed() override { return true; }
  /// The event point of the camp last entered; null before any camp was entered.
  SceneObject* GetEventPointTransform() override;
  bool IsCompleted() const override { return _isCompleted; }
  void SetEventId(int i) override { _eventId = i; }

private:
  int _eventId = 0;
  bool _isCompleted = false;
};

} // namespace game
