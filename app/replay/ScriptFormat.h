#pragma once
#include "app/replay/InputScript.h"

#include <string>

namespace app {

/// The JSON form of input scripts:
///   {"seed": 42, "clock": "2024-01-01T00:00:00Z", "about": "free text",
///    "steps": [{"at": 0.5, "step": "joystick", "x": 0, "y": 1}, ...]}
/// Steps: joystick (x, y), tap (path), key (key), event (name), teleport (x, y, z), caps (amount),
/// set (field, value), damage (amount), kill, quit. "at" is game seconds, never decreasing.
/// Everything that can be checked without a scene is checked here; element paths are checked
/// against the built scene before the first frame (ScriptRunner::CheckElements).
class ScriptFormat {
public:
  struct Result {
    bool ok = false;
    InputScript script;
    /// One line: "step 3: unknown step \"jump\"", or what is wrong with the file as a whole.
    std::string error;
  };
  static Result Parse(const std::string& text);
  /// The script as text that Parse reads back to the same script: one step per line.
  static std::string Write(const InputScript& script);
};

} // namespace app
