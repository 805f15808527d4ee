/*
 * Exercises the application's run from command-line arguments to exit code, along with the helpers
 * around it: data folder choice, folder locking, pausing and saving at exit. The run tests call
 * RunFromArgs in-process and hook into it through RunControls, then check captured output, the
 * log, the clock and files on disk. Time scale, signal handling, player data and the save store's
 * read-only mode are shared across the process, so tests that change them put them back. The
 * smaller tests drive one helper directly without a full run.
 */
#include "app/DataDir.h"
#include "app/DataDirLock.h"
#include "app/PauseControl.h"
#include "app/QuitSignals.h"
#include "app/RunFromArgs.h"
#include "engine/core/Time.h"
#include "framework/save/SaveStore.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace engine;
using namespace framework;
using namespace app;

namespace {
class AppRunTest : public TestWorld {
protected:
  void TearDown() override {
    // Uninstalls any analytics sink left over from a run, so that it does not reach into the next
    // test.
    AnalyticsSink::Install(nullptr);
    TestWorld::TearDown();
  }
  // Runs as main does, with `extra` added to the plan's start.
  int Run(std::vector<std::string> args, std::function<void(RunControls&)> extra = {}) {
    // The hook goes in as an extra start step, so it receives the RunControls of the run being
    // started.
    return RunFromArgs(std::move(args), [&](RunPlan& plan) { plan.extraStart.push_back(extra); });
  }
  std::string DataArg() const { return (dataDir / "run").string(); }
};

// Sets an environment variable for one scope.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : _name(name) {
    // The old value is copied before the change, because the pointer from getenv may not survive
    // setenv. An empty `_old` stands for a variable to be unset again at the end of the scope.
    if (const char* old = std::getenv(name)) _old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvVar() { _old.empty() ? unsetenv(_name) : setenv(_name, _old.c_str(), 1); }

private:
  const char* _name;
  std::string _old;
};
} // namespace

TEST_F(AppRunTest, HeadlessRunOfTwoSecondsExitsCleanlyWithASummary) {
  std::string shot = (dataDir / "shot.png").string();
  testing::internal::CaptureStdout();
  int code = Run({"--headless", "--seconds", "2", "--data-dir", DataArg(), "--screenshot", shot, "--seed", "7"},
                 [](RunControls& run) { run.AddSummaryLine([] { return std::string("Extra line."); }); });
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(Time::GameTime(), 2.0, 1e-3);
  // The 120 frames over 2 game seconds fix the headless step at 60 frames a second.
  EXPECT_NE(out.find("2.00 game seconds in 120 frames"), std::string::npos) << out;
  EXPECT_NE(out.find("Days reached: 1."), std::string::npos) << out;
  EXPECT_NE(out.find("Extra line."), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_directory(DataArg()));
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_TRUE(log->Contains("seed 7"));
}

TEST_F(AppRunTest, StopConditionEndsTheRunEarly) {
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"--headless", "--seconds", "10", "--data-dir", DataArg()},
                [](RunControls& run) { run.AddStopCondition([] { return Time::GameTime() >= 0.5; }); }),
            0);
  testing::internal::GetCapturedStdout();
  // The condition can only take effect at a frame boundary, so the tolerance is a little over one
  // frame of 1/60 s, about 0.017.
  EXPECT_NEAR(Time::GameTime(), 0.5, 0.02);
}

TEST_F(AppRunTest, BadOptionsAndMissingScenesFail) {
  testing::internal::CaptureStderr();
  // Unparsable arguments need only give some non-zero code, whereas the unknown scene below must
  // give exactly 1.
  EXPECT_NE(Run({"--seconds", "soon"}), 0);
  EXPECT_NE(Run({"--no-such-option"}), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", DataArg(), "--scene", "nowhere"}), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "nowhere"), 2);
}

TEST(DataDirTest, RequestedThenXdgThenHome) {
  // HOME stays set for the whole test, while the inner blocks end the XDG settings so that the
  // cases do not mix.
  EnvVar home("HOME", "/home/tester");
  {
    EnvVar xdg("XDG_DATA_HOME", "/xdg");
    EXPECT_EQ(ResolveDataDir("/given"), "/given");
    EXPECT_EQ(ResolveDataDir(""), "/xdg/scrapdays");
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/path");
    EXPECT_EQ(ResolveDataDir(""), "/home/tester/.local/share/scrapdays") << "a relative XDG path is ignored";
  }
  EnvVar noXdg("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(ResolveDataDir(""), "/home/tester/.local/share/scrapdays");
}

// The two pause reasons are combined, and the callback hears only changes of the combined state.
// Of six calls, four are told: Esc pauses, Esc resumes, focus loss pauses and focus gain resumes.
TEST(PauseControlTest, EscAndFocusLossPauseTogetherAndTellOnlyChanges) {
  std::vector<bool> told;
  PauseControl p([&](bool paused) { told.push_back(paused); });
  p.ToggleEsc();         // paused
  p.SetFocusLost(true);  // still paused: no news
  p.SetFocusLost(false); // Esc still holds it
  EXPECT_TRUE(p.Paused());
  p.ToggleEsc(); // resumed
  p.SetFocusLost(true);
  p.SetFocusLost(false);
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST_F(AppRunTest, DefaultPauseRestoresTheTimeScaleThatWasInForce) {
  RunControls run;
  // Starting from 0.5 rather than 1 shows that resuming restores the earlier scale instead of a
  // fixed normal speed.
  Time::SetScale(0.5f);
  run.GetPauseHandler()(true);
  EXPECT_EQ(Time::Scale(), 0.0f);
  run.GetPauseHandler()(false);
  EXPECT_EQ(Time::Scale(), 0.5f);

  bool replaced = false;
  run.SetPauseHandler([&](bool) { replaced = true; });
  run.GetPauseHandler()(true);
  EXPECT_TRUE(replaced);
  // The custom handler takes the place of the default entirely, so the time scale is not touched.
  EXPECT_EQ(Time::Scale(), 0.5f);
  run.SetPauseHandler(nullptr);
  run.GetPauseHandler()(true);
  EXPECT_EQ(Time::Scale(), 0.0f) << "a null handler brings back the default";
  // The scale is global and is still 0 from the last pause.
  Time::SetScale(1);
}

// The last change before the end (a pick-up, a payment: here a weapon unlock) is still waiting
// out its half-second debounce when the run ends; it must be on disk all the same.
TEST_F(AppRunTest, APendingSaveIsWrittenWhenTheRunEndsOrASignalEndsIt) {
  const struct {
    const char* what;
    bool signal;
    int code;
  } cases[] = {{"end of a --seconds run", false, 0}, {"SIGTERM", true, 128 + SIGTERM}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QuitSignals::Reset();
    game::PlayerData::ResetForTests(); // a record of the case before would carry its save times over
    // Both cases use the same data folder, so the names differ; otherwise the second could pass on
    // what the first had saved.
    const std::string weapon = std::string("Unlocked_") + (c.signal ? "Signal" : "End");
    bool changed = false;
    testing::internal::CaptureStdout();
    const int code =
        Run({"--headless", "--scene", "sandbox", "--seconds", "2", "--data-dir", DataArg()}, [&](RunControls& run) {
          // Used as a per-frame hook: it returns false throughout, so the run ends by its time
          // limit or by the signal.
          run.AddStopCondition([&] {
            // A change at 1.9 s in a 2 s run leaves about 0.1 s, too short for the debounce to
            // write it before the end. The `changed` flag keeps later frames from repeating it.
            if (!changed && Time::GameTime() >= 1.9) {
              changed = true;
              game::PlayerData::Instance().AddUnlockedWeapons(weapon);
              if (c.signal) std::raise(SIGTERM);
            }
            return false;
          });
        });
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, c.code);
    EXPECT_TRUE(changed);
    EXPECT_NE(out.find("game seconds in"), std::string::npos) << "the summary is printed: " << out;
    std::ifstream in(std::filesystem::path(DataArg()) / "Saves" / "PlayerData.playerData");
    std::stringstream saved;
    saved << in.rdbuf();
    EXPECT_NE(saved.str().find(weapon), std::string::npos) << saved.str();
  }
  // Clears the recorded signal and restores the default action, so that later tests neither quit
  // at once nor ignore a real SIGTERM.
  QuitSignals::Reset();
  std::signal(SIGTERM, SIG_DFL);
}

TEST_F(AppRunTest, ASecondInstanceOnAHeldDataFolderPlaysWithoutSaving) {
  std::filesystem::create_directories(DataArg());
  // Held until the test ends, so the run below finds the folder taken.
  const DataDirLock first(DataArg());
  ASSERT_TRUE(first.Held());
  EXPECT_FALSE(DataDirLock(DataArg()).Held()) << "the lock refuses a second holder";
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"--headless", "--scene", "sandbox", "--seconds", "1", "--data-dir", DataArg()}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(log->Count(LogLevel::Warning, "this run plays without saving"), 1);
  // Both the recorded writes and the disk are checked, so a save by either route would show.
  EXPECT_TRUE(writes.empty());
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(DataArg()) / "Saves" / "PlayerData.playerData"));
  // The run leaves the store read-only for the whole process, which would stop later tests from
  // saving.
  SaveStore::SetReadOnly(false);
}
