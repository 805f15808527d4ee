#include "app/App.h"
#include "app/DataDir.h"
#include "app/PauseControl.h"
#include "engine/core/Time.h"
#include "support/TestWorld.h"

#include <cstdlib>

using namespace engine;
using namespace app;

namespace {
class AppRunTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    App::ResetHooks();
  }
  void TearDown() override {
    App::ResetHooks();
    TestWorld::TearDown();
  }
  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), "scrapdays");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return RunApp(static_cast<int>(argv.size()), argv.data());
  }
  std::string DataArg() const { return (dataDir / "run").string(); }
};

// Sets an environment variable for one scope.
class EnvVar {
public:
  EnvVar(const char* name, const char* value) : _name(name) {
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
  App::AddSummaryLine([] { return std::string("Days reached: 1."); });
  std::string shot = (dataDir / "shot.png").string();
  testing::internal::CaptureStdout();
  int code = Run({"--headless", "--seconds", "2", "--data-dir", DataArg(), "--screenshot", shot, "--seed", "7"});
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(Time::GameTime(), 2.0, 1e-3);
  EXPECT_NE(out.find("2.00 game seconds in 120 frames"), std::string::npos) << out;
  EXPECT_NE(out.find("Days reached: 1."), std::string::npos) << out;
  EXPECT_TRUE(std::filesystem::is_directory(DataArg()));
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_TRUE(log->Contains("seed 7"));
}

TEST_F(AppRunTest, StopConditionEndsTheRunEarly) {
  App::AddStopCondition([] { return Time::GameTime() >= 0.5; });
  testing::internal::CaptureStdout();
  EXPECT_EQ(Run({"--headless", "--seconds", "10", "--data-dir", DataArg()}), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_NEAR(Time::GameTime(), 0.5, 0.02);
}

TEST_F(AppRunTest, BadOptionsAndMissingScenesFail) {
  testing::internal::CaptureStderr();
  EXPECT_NE(Run({"--seconds", "soon"}), 0);
  EXPECT_NE(Run({"--no-such-option"}), 0);
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(Run({"--headless", "--seconds", "1", "--data-dir", DataArg(), "--scene", "nowhere"}), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "nowhere"), 2);
}

TEST(DataDirTest, RequestedThenXdgThenHome) {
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
  Time::SetScale(0.5f);
  const auto& pause = App::GetPauseHandler();
  pause(true);
  EXPECT_EQ(Time::Scale(), 0.0f);
  pause(false);
  EXPECT_EQ(Time::Scale(), 0.5f);

  bool replaced = false;
  App::SetPauseHandler([&](bool) { replaced = true; });
  App::GetPauseHandler()(true);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(Time::Scale(), 0.5f);
  Time::SetScale(1);
}
