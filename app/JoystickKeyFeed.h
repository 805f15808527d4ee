#pragma once
#include "app/Namespace.h"
#include "engine/core/Handle.h"

namespace engine {
class OnScreenJoystick;
} // namespace engine

namespace app {

/// Keys and a gamepad steer through the on-screen joystick, so the game reads one direction
/// whatever the device. While keys or a pad are in use the stick is hidden; touching the
/// screen gives it back. A stick the feed did not take over (a bot's) is left alone.
class JoystickKeyFeed {
public:
  /// Once per frame, before the world steps.
  void Apply();

private:
  Ref<OnScreenJoystick> _joystick;
  bool _feeding = false;
};

} // namespace app
