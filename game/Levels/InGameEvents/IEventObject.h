#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// A part of a random event in the world (a safe): the event shows, hides and resets it and asks
/// whether the player has done what it asks.
class IEventObject {
public:
  virtual ~IEventObject() = default;
  /// The player has done what the object asks (a safe: it has been opened).
  virtual bool IsObjectPlayed() = 0;
  /// Resets the object and puts it into the world.
  virtual void Show() = 0;
  /// Resets the object in place.
  virtual void OnReset() = 0;
  /// Resets the object and takes it out of the world.
  virtual void Hide() = 0;
};

} // namespace game
