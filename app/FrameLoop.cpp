/*
 * Drives the world frame by frame until a time limit, a stop condition, a signal or, in a window,
 * a quit request ends the run. Headless frames have a fixed length and follow one another without
 * waiting; windowed frames use measured time, then draw and wait for the target rate. Both loops
 * end by writing pending saves, then the optional screenshot, while the world is still alive. Only
 * the headless loop prints a summary.
 */
#include "app/FrameLoop.h"

#include "app/EventPump.h"
#include "app/QuitSignals.h"
#include "app/RunSummary.h"
#include "app/RunWiring.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowTarget.h"
#include "engine/scene/World.h"
#include "framework/save/PendingSaves.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>

namespace app {

namespace {
constexpr float HeadlessFrame = 1.0f / 60.0f;
constexpr float MaxFrame = 0.1f;                 // a longer stall is played as 0.1 s
constexpr double UnboundedHeadlessSeconds = 300; // a headless run with nothing to stop it

double Seconds(Uint64 ticks) { return static_cast<double>(ticks) / static_cast<double>(SDL_GetPerformanceFrequency()); }

bool TimeUp(double limit, const RunControls& run) {
  // A limit of 0 means none. The tiny tolerance keeps a sum of 1/60 s steps that rounds just below
  // the limit from costing one more frame.
  return (limit > 0 && Time::RunTime() + 1e-9 >= limit) || run.StopRequested() || QuitSignals::Received();
}

// However the run ends, what the last moments changed is written before anything is torn down.
void WritePendingSaves() {
  if (int n = framework::PendingSaves::FlushAll(); n > 0) Log::Info("Quitting: {0} pending saves written.", n);
}

double HeadlessLimit(const AppOptions& o, const RunControls& run) {
  if (o.seconds > 0) return o.seconds;
  // Returning 0 switches the time limit off and leaves the ending to the stop conditions.
  if (run.HasStopConditions()) return 0;
  Log::Warning("Nothing ends this headless run; it stops after {0} game seconds.", UnboundedHeadlessSeconds);
  return UnboundedHeadlessSeconds;
}

int FinishWithScreenshot(const World& world, const AppOptions& o) {
  if (o.screenshot.empty()) return 0;
  return WriteScreenshot(world, o.screenshot) ? 0 : 1;
}

// Waits out the rest of the frame: sleeps while more than a couple of ms remain, then spins.
void Pace(Uint64 frameStart) {
  // At least 1 frame per second, so a rate of 0 or less can't divide by zero or give a negative
  // frame time.
  const double target = 1.0 / std::max(Time::TargetFrameRate(), 1);
  for (;;) {
    double left = target - Seconds(SDL_GetPerformanceCounter() - frameStart);
    if (left <= 0) return;
    // The sleep stops about 1 ms early because SDL_Delay may overrun: with 10.5 ms left it sleeps
    // 9 ms, and the loop spins through the rest.
    if (left > 0.002) SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
  }
}
} // namespace

int RunHeadless(World& world, RunWiring& wiring, const AppOptions& o, const RunControls& run) {
  const double limit = HeadlessLimit(o, run);
  RunSummary summary;
  while (!TimeUp(limit, run)) {
    Uint64 start = SDL_GetPerformanceCounter();
    wiring.Step(world, HeadlessFrame);
    // Measures what the step cost in real time; the game itself is told 1/60 s however long it
    // took.
    summary.RecordFrame(Seconds(SDL_GetPerformanceCounter() - start) * 1000.0);
  }
  WritePendingSaves();
  summary.gameSeconds = Time::GameTime();
  int code = FinishWithScreenshot(world, o);
  std::printf("%s\n", summary.Text(run.SummaryLines()).c_str());
  std::fflush(stdout);
  // After a signal its exit code wins over the screenshot's result.
  return QuitSignals::Received() ? QuitSignals::ExitCode() : code;
}

int RunWindowed(World& world, RunWiring& wiring, const AppOptions& o, const RunControls& run) {
  WindowTarget window("Scrapdays", Screen::DefaultWidth, Screen::DefaultHeight, o.fullscreen);
  if (!window.Valid()) {
    Log::Warning("The window could not be opened; running headless.");
    // Keeps the seed already chosen for the windowed run, so this fallback doesn't switch to the
    // headless default.
    return RunHeadless(world, wiring, o, run);
  }
  Renderer renderer;
  EventPump events(world, window, renderer.Overlay(), run, &wiring.Ui());
  Uint64 last = SDL_GetPerformanceCounter();
  while (!events.QuitRequested() && !TimeUp(o.seconds, run)) {
    Uint64 start = SDL_GetPerformanceCounter();
    // A 0.25 s stall, such as a dragged window, advances the game by only 0.1 s instead of one
    // huge step.
    float realDt = std::min(static_cast<float>(Seconds(start - last)), MaxFrame);
    last = start;
    events.Poll();
    // After the events, which may have switched fullscreen, and before the step, so the game and
    // the drawing use the same size.
    Screen::SetSize(window.Width(), window.Height());
    wiring.Step(world, realDt);
    renderer.Render(window, world);
    window.Present();
    // Taken before the wait, so the second figure is the frame's work and not its paced length.
    renderer.Overlay().RecordFrame(realDt, static_cast<float>(Seconds(SDL_GetPerformanceCounter() - start) * 1000.0));
    Pace(start);
  }
  WritePendingSaves();
  const int code = FinishWithScreenshot(world, o);
  return QuitSignals::Received() ? QuitSignals::ExitCode() : code;
}

bool WriteScreenshot(const World& world, const std::string& path) {
  // The scene is drawn afresh off-screen, so this works without a window.
  OffscreenTarget target(Screen::Width(), Screen::Height());
  if (!target.Valid()) return false;
  Renderer renderer;
  renderer.Render(target, world);
  if (!target.WritePng(path)) return false;
  Log::Info("Screenshot written to '{0}'.", path);
  return true;
}

} // namespace app
