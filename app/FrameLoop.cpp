#include "app/FrameLoop.h"

#include "app/EventPump.h"
#include "app/QuitSignals.h"
#include "app/RunSummary.h"
#include "app/RunWiring.h"
#include "app/StepThread.h"
#include "app/SummaryFile.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowTarget.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/World.h"
#include "framework/save/PendingSaves.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>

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

// The machine-readable summary, when asked for; a file that can't be written fails the run.
int FinishWithSummaryJson(const RunSummary& summary, const AppOptions& o, const RunControls& run) {
  if (o.summaryJson.empty()) return 0;
  const std::string text = summary.Json(run.SummaryFieldSetters()).dump(2) + "\n";
  if (const std::string why = SummaryFile::WriteAtomically(o.summaryJson, text); !why.empty()) {
    Log::Error("The run summary could not be written to '{0}' ({1}).", o.summaryJson, why);
    return 1;
  }
  Log::Info("Run summary written to '{0}'.", o.summaryJson);
  return 0;
}

int FinishWithScreenshot(const World& world, const AppOptions& o) {
  if (o.screenshot.empty()) return 0;
  return WriteScreenshot(world, o.screenshot, o.renderer == "gl") ? 0 : 1;
}

// The last frame of a GL window, drawn once more into its back buffer and read from there.
int FinishWithGlScreenshot(const World& world, const AppOptions& o, WindowTarget& window, GlRenderer& renderer) {
  if (o.screenshot.empty()) return 0;
  SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, window.Width(), window.Height(), 32, SDL_PIXELFORMAT_RGBA32);
  if (!frame) return 1;
  renderer.Render(window.Width(), window.Height(), world);
  GlRenderer::ReadFrame(*frame);
  const bool ok = PngWriter::Write(o.screenshot, *frame);
  SDL_FreeSurface(frame);
  if (ok) Log::Info("Screenshot written to '{0}'.", o.screenshot);
  return ok ? 0 : 1;
}

// A window with GL unless software was asked for; with the GL renderer when its shaders build.
std::unique_ptr<WindowTarget> OpenWindow(const AppOptions& o, std::unique_ptr<GlRenderer>& gl) {
  const bool tryGl = o.renderer != "software";
  int width = Screen::DefaultWidth, height = Screen::DefaultHeight;
  char x = 0;
  if (!o.windowSize.empty()) std::sscanf(o.windowSize.c_str(), "%d%c%d", &width, &x, &height);
  auto window = std::make_unique<WindowTarget>("Scrapdays", width, height, o.fullscreen, tryGl);
  if (window->UsesGl()) {
    gl = std::make_unique<GlRenderer>();
    if (gl->Valid()) return window;
    gl.reset();
    window.reset();
    window = std::make_unique<WindowTarget>("Scrapdays", width, height, o.fullscreen, false);
  }
  if (o.renderer == "gl") Log::Warning("No GL context could be made; drawing with SDL's software renderer.");
  return window;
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
    summary.RecordFrame(Seconds(SDL_GetPerformanceCounter() - start) * 1000.0);
  }
  WritePendingSaves();
  summary.gameSeconds = Time::GameTime();
  int code = FinishWithScreenshot(world, o);
  std::printf("%s\n", summary.Text(run.SummaryLines()).c_str());
  std::fflush(stdout);
  if (const int written = FinishWithSummaryJson(summary, o, run); code == 0) code = written;
  return QuitSignals::Received() ? QuitSignals::ExitCode() : code;
}

int RunWindowed(World& world, RunWiring& wiring, const AppOptions& o, const RunControls& run) {
  std::unique_ptr<GlRenderer> gl;
  std::unique_ptr<WindowTarget> opened = OpenWindow(o, gl);
  WindowTarget& window = *opened;
  if (!window.Valid()) {
    Log::Warning("The window could not be opened; running headless.");
    return RunHeadless(world, wiring, o, run);
  }
  Renderer renderer;
  DebugOverlay& overlay = gl ? gl->Overlay() : renderer.Overlay();
  EventPump events(world, window, overlay, run, &wiring.Ui());
  RunSummary summary;
  Uint64 last = SDL_GetPerformanceCounter();
  // What a frame costs before it waits for the display: the step, the drawing and the present.
  double costSum = 0, costWorst = 0;
  long costFrames = 0;
  // A GL frame shows the world as the last step left it, prepared (read into the renderer's lists)
  // on the step thread right after that step: the main thread sends the previous lists to the GPU
  // meanwhile (handing a crowd's triangles to a CPU rasteriser costs as much as the step).
  std::unique_ptr<StepThread> stepper;
  int prepareWidth = 0, prepareHeight = 0; // written before a step starts, read by it
  if (gl)
    stepper = std::make_unique<StepThread>([&](float dt) {
      wiring.Step(world, dt);
      gl->Prepare(prepareWidth, prepareHeight, world);
    });
  while (!events.QuitRequested() && !TimeUp(o.seconds, run)) {
    Uint64 start = SDL_GetPerformanceCounter();
    float realDt = std::min(static_cast<float>(Seconds(start - last)), MaxFrame);
    last = start;
    events.Poll();
    Screen::SetSize(window.Width(), window.Height());
    if (stepper) {
      prepareWidth = window.Width();
      prepareHeight = window.Height();
      // The first frame, and one whose window changed size, has no lists of its size: they are
      // prepared here, from the world the last step left, which is what the frame shows anyway.
      if (!gl->HandedOver(prepareWidth, prepareHeight)) {
        gl->Prepare(prepareWidth, prepareHeight, world);
        gl->HandOver();
      }
      stepper->Start(realDt);
      gl->Submit();
      window.Present();
      stepper->Wait();
      gl->HandOver();
    } else {
      wiring.Step(world, realDt);
      renderer.Render(window, world);
      window.Present();
    }
    const double costMs = Seconds(SDL_GetPerformanceCounter() - start) * 1000.0;
    overlay.RecordFrame(realDt, static_cast<float>(costMs));
    summary.RecordFrame(costMs);
    costSum += costMs;
    costWorst = std::max(costWorst, costMs);
    ++costFrames;
    // A swap that waits for the display paces the frame by itself.
    if (!window.Vsync()) Pace(start);
  }
  if (costFrames > 0)
    Log::Info("Window ({0}): {1} frames, average frame cost {2:.2f} ms, worst {3:.2f} ms.", gl ? "GL" : "software",
              costFrames, costSum / static_cast<double>(costFrames), costWorst);
  if (overlay.ShownFrames() > 0)
    Log::Info("Debug overlay: shown {0} frames, {1:.2f} ms a frame of its own (collecting and drawing its lines).",
              overlay.ShownFrames(), overlay.OwnMsPerFrame());
  WritePendingSaves();
  summary.gameSeconds = Time::GameTime();
  int code = gl ? FinishWithGlScreenshot(world, o, window, *gl) : FinishWithScreenshot(world, o);
  if (const int written = FinishWithSummaryJson(summary, o, run); code == 0) code = written;
  return QuitSignals::Received() ? QuitSignals::ExitCode() : code;
}

bool WriteScreenshot(const World& world, const std::string& path, bool gl) {
  if (gl) {
    GlOffscreenTarget target(Screen::Width(), Screen::Height());
    if (target.Valid()) {
      GlRenderer renderer;
      if (renderer.Valid()) {
        renderer.Render(target.Width(), target.Height(), world);
        target.ReadBack();
        if (!target.WritePng(path)) return false;
        Log::Info("Screenshot written to '{0}' (GL, off-screen).", path);
        return true;
      }
    }
    Log::Warning("No off-screen GL frame; the screenshot is drawn in software.");
  }
  OffscreenTarget target(Screen::Width(), Screen::Height());
  if (!target.Valid()) return false;
  Renderer renderer;
  renderer.Render(target, world);
  if (!target.WritePng(path)) return false;
  Log::Info("Screenshot written to '{0}'.", path);
  return true;
}

} // namespace app
