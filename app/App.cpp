#include "app/App.h"

#include "app/DataDir.h"
#include "app/FrameLoop.h"
#include "app/RunWiring.h"
#include "app/replay/ReplaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Enemies/EnemyWaveSpawner.h"
#include "game/Managers/GameplayManager.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>

namespace app {

namespace {
struct Hooks {
  App::PauseHandler pause;
  std::vector<std::function<std::string()>> summary;
  std::vector<std::function<void(const AppOptions&)>> start;
  std::vector<std::function<bool()>> stop;
  AppOptions options;
};
Hooks& H() {
  static Hooks h;
  return h;
}

// Pausing stops game time; resuming brings back whatever scale was in force before.
App::PauseHandler DefaultPauseHandler() {
  return [saved = 1.0f](bool paused) mutable {
    if (paused) {
      saved = Time::Scale();
      Time::SetScale(0);
    } else {
      Time::SetScale(saved);
    }
  };
}

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wl = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wl && *wl);
}

uint64_t ChooseSeed(const AppOptions& o, bool headless) {
  if (o.seed) return *o.seed;
  // Headless runs repeat exactly unless asked otherwise; a played game differs each time.
  if (headless) return 1;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool StartScene(const std::string& id) {
  bool ok = Templates::LoadScene(id);
  if (!ok && World::Current()->GetScene().Roots().empty()) {
    Log::Error("Start-up scene '{0}' gave nothing to run.", id);
    return false;
  }
  return true;
}

int Run(const AppOptions& o) {
  ReplaySession replay(o);
  if (!replay.Ready()) return ReplaySession::BadScriptExitCode;
  std::filesystem::path dataDir = ResolveDataDir(o.dataDir);
  EnsureDataDir(dataDir);
  SaveStore::SetDataDir(dataDir);

  bool headless = o.headless || !HasDisplay();
  if (!headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning("No display ({0}); running headless.", SDL_GetError());
    headless = true;
  }
  if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning("Gamepads are not available: {0}", SDL_GetError());

  uint64_t seed = replay.Seed(ChooseSeed(o, headless));
  Rng::Main().Seed(seed);
  Log::Info("Scrapdays: {0}, seed {1}, data in '{2}'.", headless ? "headless" : "windowed", seed, dataDir.string());

  int code = 0;
  {
    World world;
    Screen::Reset();
    RunWiring wiring;
    replay.Attach(world, headless, seed);
    if (!StartScene(o.scene)) {
      code = 1;
    } else if (!replay.Begin(world)) {
      code = ReplaySession::BadScriptExitCode;
    } else {
      App::RunStartHooks();
      code = headless ? RunHeadless(world, wiring, o) : RunWindowed(world, wiring, o);
      world.SendQuit();
    }
    replay.End();
  }
  SDL_Quit();
  return code;
}
} // namespace

int RunApp(int argc, char** argv) {
  AppOptions o;
  if (int code = ParseOptions(argc, argv, o); code >= 0) return code;
  App::SetOptions(o);
  EnemyWaveSpawner::RequestWaveOnStart(o.wave);
  EnemyWaveSpawner::SetWaveSize(o.waveSize);
  App::AddStartHook([](const AppOptions&) { App::SetPauseHandler(GameplayManager::PauseHandlerForScene()); });
  return Run(o);
}

void App::SetPauseHandler(PauseHandler handler) { H().pause = std::move(handler); }

const App::PauseHandler& App::GetPauseHandler() {
  if (!H().pause) H().pause = DefaultPauseHandler();
  return H().pause;
}

void App::AddSummaryLine(std::function<std::string()> line) { H().summary.push_back(std::move(line)); }
const std::vector<std::function<std::string()>>& App::SummaryLines() { return H().summary; }
void App::AddStartHook(std::function<void(const AppOptions&)> hook) { H().start.push_back(std::move(hook)); }
void App::AddStopCondition(std::function<bool()> condition) { H().stop.push_back(std::move(condition)); }
const AppOptions& App::Options() { return H().options; }
void App::SetOptions(const AppOptions& o) { H().options = o; }
void App::ResetHooks() { H() = Hooks{}; }

void App::RunStartHooks() {
  for (auto& h : H().start)
    if (h) h(H().options);
}

bool App::StopRequested() {
  for (auto& c : H().stop)
    if (c && c()) return true;
  return false;
}

bool App::HasStopConditions() { return !H().stop.empty(); }

} // namespace app
