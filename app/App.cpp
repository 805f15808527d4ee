#include "app/App.h"

#include "app/DataDir.h"
#include "app/DataDirLock.h"
#include "app/DayLimit.h"
#include "app/FrameLoop.h"
#include "app/QuestStats.h"
#include "app/QuitSignals.h"
#include "app/RunStats.h"
#include "app/RunWiring.h"
#include "app/ShippedFiles.h"
#include "app/SpendStats.h"
#include "app/SummaryFile.h"
#include "app/TutorialStats.h"
#include "app/bot/BotSeat.h"
#include "app/replay/ReplaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "framework/sdk/FileAnalyticsSink.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Enemies/EnemyWaveSpawner.h"
#include "game/Managers/GameplayManager.h"
#include "game/UI/CheatsUI.h"

#include <SDL2/SDL.h>
#include <chrono>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace app {

namespace {
uint64_t ChooseSeed(const AppOptions& o, bool headless) {
  // Tests whether a seed was given, not its value, so a seed of 0 is used as asked.
  if (o.seed) return *o.seed;
  // Headless runs repeat exactly unless asked otherwise; a played game differs each time.
  if (headless) return 1;
  return static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

bool StartScene(const std::string& id) {
  bool ok = Templates::LoadScene(id);
  // A failed load is tolerated as long as the scene has at least one root object; only an empty
  // scene ends the run.
  if (!ok && World::Current()->GetScene().Roots().empty()) {
    Log::Error("Start-up scene '{0}' gave nothing to run.", id);
    return false;
  }
  return true;
}

// A stats component's sentence and fields in the run's summaries, for as long as it lives.
template <class Stats> void Report(RunControls& run, Stats& stats) {
  run.AddSummaryLine([ref = Ref<Stats>(&stats)] { return ref ? ref->Text() : std::string(); });
  run.AddSummaryFields([ref = Ref<Stats>(&stats)](nlohmann::json& summary) {
    if (ref) summary.update(ref->Json());
  });
}

// The run's own steps once its scene is built, then the plan's extra ones.
void Start(const RunPlan& plan, uint64_t seed, RunControls& run) {
  // Replacing the sink flushes the previous run's lines.
  AnalyticsSink::Install(plan.analytics ? FileAnalyticsSink::InDataDir() : nullptr);
  run.AddSummaryFields([seed](nlohmann::json& summary) { summary["seed"] = seed; });
  RunStats& stats = World::Current()->GetScene().Create("RunStats").Add<RunStats>();
  Report(run, stats);
  Report(run, stats.Object().Add<QuestStats>());
  Report(run, stats.Object().Add<SpendStats>());
  TutorialStats& tutorial = stats.Object().Add<TutorialStats>();
  run.AddSummaryLine([ref = Ref<TutorialStats>(&tutorial)] { return ref ? ref->Text() : std::string(); });
  run.AddSummaryFields([ref = Ref<TutorialStats>(&tutorial)](nlohmann::json& summary) {
    if (ref) summary["tutorial"] = ref->Json();
  });
  if (plan.days > 0) {
    DayLimit& days = stats.Object().Add<DayLimit>(plan.days);
    run.AddStopCondition([ref = Ref<DayLimit>(&days)] { return ref && ref->Done(); });
  }
  if (plan.bot) BotSeat::Add(run);
  run.SetPauseHandler(GameplayManager::PauseHandlerForScene());
  for (auto& step : plan.extraStart)
    if (step) step(run);
}

// Only the instance holding the folder writes to it: a second one would interleave its saves
// with the first one's.
void HoldDataDir(const DataDirLock& lock, const std::filesystem::path& dataDir) {
  // Set on both outcomes, because the setting is static and would otherwise carry over from an
  // earlier run in the same process.
  SaveStore::SetReadOnly(!lock.Held());
  if (lock.Held()) {
    // Done only by the lock's holder: a temporary file found by a second instance may belong to a
    // save the first is writing.
    SaveStore::RemoveLeftoverTemporaries("Saves/");
    return;
  }
  Log::Warning("Data folder '{0}' can't be locked ({1}); this run plays without saving.", dataDir.string(),
               lock.Reason());
}
} // namespace

int RunGame(const RunPlan& plan) {
  const AppOptions& o = plan.options;
  if (!UseShippedFiles(o.assets)) return 1;
  // Refused before the run rather than after it: a sweep's long run must not end unrecorded.
  if (!o.summaryJson.empty())
    if (const std::string why = SummaryFile::WhyNotWritable(o.summaryJson); !why.empty()) {
      Log::Error("--summary-json '{0}' can't be written ({1}).", o.summaryJson, why);
      return BadSummaryPathExitCode;
    }
  EnemyWaveSpawner::RequestWaveOnStart(o.wave);
  CheatsUI::SetForcedOn(o.cheats);
  EnemyWaveSpawner::SetWaveSize(o.waveSize);
  ReplaySession replay(o);
  if (!replay.Ready()) return ReplaySession::BadScriptExitCode;
  std::filesystem::path dataDir = ResolveDataDir(o.dataDir);
  EnsureDataDir(dataDir);
  SaveStore::SetDataDir(dataDir);
  QuitSignals::Install();
  const DataDirLock lock(dataDir);
  HoldDataDir(lock, dataDir);

  bool headless = plan.headless;
  if (!headless && SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warning("No display ({0}); running headless.", SDL_GetError());
    headless = true;
  }
  if (!headless && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
    Log::Warning("Gamepads are not available: {0}", SDL_GetError());
  // A played game opens pages (privacy policy, store) in the system's browser; headless runs only log them.
  if (!headless)
    UrlOpener::SetHandler([](const std::string& url) {
      Log::Info("Opening {0}", url);
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      Log::Warning("The page could not be opened: {0}", SDL_GetError());
      return false;
    });

  uint64_t seed = replay.Seed(ChooseSeed(o, headless));
  Rng::Main().Seed(seed);
  Log::Info("Scrapdays: {0}, seed {1}, data in '{2}'.", headless ? "headless" : "windowed", seed, dataDir.string());

  int code = 0;
  {
    World world;
    RunControls run;
    Screen::Reset();
    RunWiring wiring;
    wiring.Sound().Start(o.audio, headless);
    replay.Attach(world, headless, seed);
    if (!StartScene(o.scene)) {
      code = 1;
    } else if (!replay.Begin(world, run)) {
      code = ReplaySession::BadScriptExitCode;
    } else {
      Start(plan, seed, run);
      code = headless ? RunHeadless(world, wiring, o, run) : RunWindowed(world, wiring, o, run);
      world.SendQuit();
    }
    replay.End();
  }
  UrlOpener::SetHandler(nullptr);
  SDL_Quit();
  return code;
}

} // namespace app
