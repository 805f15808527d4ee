#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// What the game flow asks of the manager of the day's quest events: hide the active events while
/// a screen closes the day, show their indicators again once play resumes. The flow looks for an
/// implementation in the scene and goes on without one.
class IInGameEventsHook {
public:
  virtual ~IInGameEventsHook() = default;
  virtual void HideActiveEvents() = 0;
  virtual void ShowEventIndicators() = 0;
};

} // namespace game
