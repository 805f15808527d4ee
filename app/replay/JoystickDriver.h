#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
} // namespace engine

namespace app {

/// The joystick direction the player's movement reads, set by scripts and read by the recorder.
/// It goes through the on-screen joystick's external direction, the same door the keys and the
/// gamepad use, so the game cannot tell a script from a player.
class JoystickDriver {
public:
  /// Holds `direction` (length capped at 1) on every joystick of the scene; zero lets go.
  static void Set(const Scene& scene, Vec2 direction);
  /// The direction of the first active joystick, or zero when there is none.
  static Vec2 Read(const Scene& scene);
};

} // namespace app
