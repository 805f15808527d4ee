#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/ILevelEvent.h"

namespace game {

/// The base of the tutorial's stage events. A stage sets `_isCompleted` when its goal is reached;
/// the base announces the completion on the bus in the next frame's update, once per showing,
/// whether or not the stage is still shown.
class TutorialEvent : public Component, public ILevelEvent {
  SCRAPDAYS_COMPONENT(TutorialEvent)
public:
  /// The stage's quest type (TutorialStage1 ...), which picks its icon, colour and text.
  game::QuestType _questType = game::QuestType::TutorialStage1;

  void Configure(const Config& cfg) override;

  int EventId() const override { return _eventId; }
  game::QuestType QuestType() const override { return _questType; }
  bool CanBeUsed() override { return true; }
  bool IsCompleted() const override { return _isCompleted; }
  void SetEventId(int i) override { _eventId = i; }
  void Update() override;
  /// The stage is live; its completion may be announced again.
  void ShowEvent() override;
  void HideEvent() override;
  /// The event's own object; stages that point elsewhere override it.
  SceneObject* GetEventPointTransform() override { return &Object(); }

  bool Shown() const { return _shown; }
  /// Whether the player can still reach the goal with what they hold. Stages that cost caps say
  /// no when the caps are short, so that the game lets the player earn them.
  virtual bool GoalWithinReach() { return true; }

protected:
  bool _isCompleted = false;
  bool _shown = false;

private:
  int _eventId = 0;
  bool _completedEventSent = false;
};

} // namespace game
