#pragma once
#include "engine/scene/SceneObject.h"
#include "game/Base/Namespace.h"
#include "game/Levels/InGameEvents/QuestType.h"

namespace game {

/// One quest the player can be sent on. The in-game events manager numbers every event of the
/// scene and decides when each one is live.
class ILevelEvent {
public:
  virtual ~ILevelEvent() = default;
  /// The number the events manager gave it.
  virtual int EventId() const = 0;
  virtual game::QuestType QuestType() const = 0;
  /// The event becomes live in the world.
  virtual void ShowEvent() = 0;
  /// The event leaves the world.
  virtual void HideEvent() = 0;
  /// Whether the event may be chosen now.
  virtual bool CanBeUsed() = 0;
  /// What the event's indicator points at; null when there is nothing to point at yet.
  virtual SceneObject* GetEventPointTransform() = 0;
  virtual bool IsCompleted() const = 0;
  virtual void SetEventId(int i) = 0;
};

} // namespace game
