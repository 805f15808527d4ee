#pragma once
#include "app/replay/InputScript.h"
#include "app/replay/KeyPresser.h"
#include "engine/scene/World.h"

#include <string>

namespace app {

/// Plays an input script into the running world: at the end of every frame it runs the steps
/// whose time has come, in order. What a step does reaches the game the next frame, as a
/// player's input would.
class ScriptRunner : public WorldSystem {
public:
  explicit ScriptRunner(InputScript script);

  /// Checks what needs the built scene (every tapped path names a UI object). Returns the error
  /// line ("step 4: no UI element 'Hud/Refill'"), or empty when the script can run.
  static std::string CheckElements(const InputScript& script, const Scene& scene);

  void LateStep(float gameDt, float realDt) override;
  /// A quit step has run.
  bool QuitRequested() const { return _quit; }
  /// Every step has run.
  bool Finished() const { return _next >= _script.steps.size(); }
  size_t StepsRun() const { return _next; }

private:
  void Run(const ScriptStep& step, Scene& scene);
  void RunDebug(const ScriptStep& step, Scene& scene);

  InputScript _script;
  size_t _next = 0;
  bool _quit = false;
  KeyPresser _keys;
};

} // namespace app
