/*
 * Plays a script by moving one cursor, _next, forward through its steps and turning those that are
 * due into calls on the joystick, tap, key and debug helpers. Steps run in list order, so a step
 * whose time hasn't come holds back the ones behind it. Run takes the kinds a player could cause,
 * plus quit, and passes the rest to RunDebug.
 */
#include "app/replay/ScriptRunner.h"

#include "app/replay/JoystickDriver.h"
#include "app/replay/UiTapper.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/Debug/DebugSteps.h"

#include <fmt/format.h>

namespace app {

namespace {
// Steps are due a hair early, so that a step written at 2.0 runs in the frame that reaches 2.0
// even when the frames' sum lands at 1.99999.
constexpr double Early = 1e-6;
} // namespace

ScriptRunner::ScriptRunner(InputScript script) : _script(std::move(script)) {}

std::string ScriptRunner::CheckElements(const InputScript& script, const Scene& scene) {
  for (size_t i = 0; i < script.steps.size(); ++i) {
    const ScriptStep& s = script.steps[i];
    if (s.kind == ScriptStepKind::Tap && !UiTapper::Exists(scene, s.name))
      return fmt::format("step {0}: no UI element \"{1}\" in the scene", i, s.name);
  }
  return {};
}

void ScriptRunner::LateStep(float, float) {
  World* world = World::Current();
  if (!world) return;
  // Ticked before the steps run, so a key pressed below gets its first tick in a later frame.
  _keys.Tick();
  // With steps at 1.0, 1.0 and 1.5 and the clock at 1.2, the first two run in this frame. A quit
  // stops the loop at once and leaves the steps behind it unrun.
  while (!_quit && _next < _script.steps.size() && _script.steps[_next].at <= Time::RunTime() + Early)
    Run(_script.steps[_next++], world->GetScene());
}

void ScriptRunner::Run(const ScriptStep& step, Scene& scene) {
  switch (step.kind) {
  case ScriptStepKind::Joystick:
    JoystickDriver::Set(scene, step.direction);
    break;
  case ScriptStepKind::Tap:
    UiTapper::Tap(scene, step.name);
    break;
  case ScriptStepKind::Key:
    _keys.Press(SDL_GetScancodeFromName(step.name.c_str()));
    break;
  case ScriptStepKind::Quit:
    Log::Info("Script: quit at {0:.2f} game seconds.", Time::GameTime());
    _quit = true;
    break;
  default:
    RunDebug(step, scene);
    break;
  }
}

void ScriptRunner::RunDebug(const ScriptStep& step, Scene& scene) {
  switch (step.kind) {
  case ScriptStepKind::Event:
    DebugSteps::RaiseEvent(step.name);
    break;
  case ScriptStepKind::Teleport:
    DebugSteps::Teleport(scene, step.point);
    break;
  case ScriptStepKind::Caps:
    // The cast drops the fraction, so 2.9 counts as 2.
    DebugSteps::AddBottleCaps(scene, static_cast<int>(step.amount));
    break;
  case ScriptStepKind::Set:
    DebugSteps::SetRecordField(step.name, step.value);
    break;
  case ScriptStepKind::Damage:
    DebugSteps::DamagePlayer(scene, static_cast<float>(step.amount));
    break;
  case ScriptStepKind::Kill:
    DebugSteps::KillPlayer(scene);
    break;
  default:
    break;
  }
}

} // namespace app
