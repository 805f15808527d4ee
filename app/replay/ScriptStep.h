#pragma once
#include "app/Namespace.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>
#include <string>

namespace app {

/// What one step of an input script does.
enum class ScriptStepKind {
  Joystick, ///< hold the joystick direction (x, y) until the next joystick step
  Tap,      ///< tap a UI element by its object path, through the canvas hit test
  Key,      ///< press and release a key (held for one frame)
  Event,    ///< debug: raise a named game event
  Teleport, ///< debug: put the player at a point
  Caps,     ///< debug: add bottle caps
  Set,      ///< debug: set a field of the player record
  Damage,   ///< debug: damage the player
  Kill,     ///< debug: kill the player
  Quit,     ///< end the run
};

/// One timed step of an input script. Only the members of its kind are used.
struct ScriptStep {
  /// Game seconds at which the step runs.
  double at = 0;
  ScriptStepKind kind = ScriptStepKind::Quit;
  /// Joystick direction, each axis -1..1.
  Vec2 direction{0};
  /// Tap: the element's object path. Key: the key's name ("F5"). Event: the event name.
  /// Set: the field name.
  std::string name;
  /// Teleport target.
  Vec3 point{0};
  /// Caps and Damage.
  double amount = 0;
  /// Set: the new value.
  nlohmann::json value;
};

} // namespace app
