/*
 * Checks how the --days and --bot options change a run of the whole app, and how DayCounter
 * decides that enough days have passed. The app tests go through Run, which calls RunApp in this
 * process with stdout captured, then look at its exit code, output, game time and log. Start hooks
 * and the player record are shared by the whole process, so the fixture resets both before and
 * after each test. A test that needs days to pass must call TickDays before Run.
 */
#include "app/bot/RunHooks.h"

#include "app/App.h"
#include "app/bot/DayCounter.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
// Stands in for the refill: one more day on the player record every `every` game seconds, and
// the end of that refill half a second later.
class DayTicker : public Component {
public:
  const char* TypeName() const override { return "DayTicker"; }
  double every = 2;
  void Update() override {
    // Checked before the return below, since a refill ends between two ticks: after the tick at 2
    // s the end is due at 2.5 s, while _next is already 4. Zero means no end is pending.
    if (_endAt > 0 && Time::GameTime() >= _endAt) {
      _endAt = 0;
      GameEvent::Trigger("RefillEnd");
    }
    if (Time::GameTime() < _next) return;
    // The first update only sets the first deadline, so with a period of 2 the day advances at
    // about 2 s and 4 s, not at 0.
    if (_next > 0) {
      ++PlayerData::Instance().Day;
      _endAt = Time::GameTime() + 0.5;
    }
    _next = Time::GameTime() + every;
  }

private:
  double _next = 0;
  double _endAt = 0;
};

class RunHooksTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    App::ResetHooks();
    PlayerData::ResetForTests();
    RunHooks::Install();
  }
  void TearDown() override {
    AnalyticsSink::Install(nullptr);
    App::ResetHooks();
    PlayerData::ResetForTests();
    TestWorld::TearDown();
  }
  void TickDays() {
    App::AddStartHook([](const AppOptions&) { World::Current()->GetScene().Create("Days").Add<DayTicker>(); });
  }
  // Runs the app on the sandbox; returns what it printed.
  std::string Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"scrapdays", "--headless", "--data-dir", (dataDir / "run").string()});
    // These pointers aim into the strings of args, so args must not change from here until RunApp
    // returns.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    code = RunApp(static_cast<int>(argv.size()), argv.data());
    return testing::internal::GetCapturedStdout();
  }
  int code = -1;
};
} // namespace

TEST_F(RunHooksTest, DaysStopsTheRunOnceTheRecordHasAdvancedThatManyDays) {
  TickDays();
  std::string out = Run({"--days", "2"});
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(Time::GameTime(), 4.0 + 0.5 + DayCounter::SettleSeconds, 0.05)
      << "two ticks of 2 s, the end of that refill, then its saves";
  EXPECT_NE(out.find("Days reached: 3."), std::string::npos) << out;
  EXPECT_NE(out.find("File writes: "), std::string::npos) << out;
  EXPECT_NE(out.find("worst"), std::string::npos) << out;
  EXPECT_FALSE(log->Contains("The bot plays")) << "a headless run without --bot plays no bot";
}

TEST_F(RunHooksTest, ARunWhoseDaysCannotAdvanceStillEnds) {
  std::string out = Run({"--days", "1"});
  EXPECT_EQ(code, 0);
  // No DayTicker is hooked in, so the run ends at the limit for the one day it asked for.
  EXPECT_NEAR(Time::GameTime(), DayCounter::MaxGameSecondsPerDay, 0.05);
  EXPECT_EQ(log->Count(LogLevel::Warning, "--days 1: only 0 day(s) advanced"), 1);
  EXPECT_NE(out.find("Days reached: 1."), std::string::npos) << out;
}

TEST_F(RunHooksTest, DayCounterKeepsCountingAcrossAResetAndWaitsForTheLastRefill) {
  PlayerData::Instance().Day = 4;
  DayCounter days(3);
  // Going from 4 to 6 counts two days. The drop to 1 counts none, and the rise to 2 counts one
  // more, which makes the three asked for.
  PlayerData::Instance().Day = 6;
  EXPECT_EQ(days.Advanced(), 2);
  EXPECT_FALSE(days.Done());
  PlayerData::Instance().Day = 1; // the saves were reset
  EXPECT_EQ(days.Advanced(), 2);
  PlayerData::Instance().Day = 2;
  EXPECT_FALSE(days.Done()) << "the third day's refill is still running";
  StepSeconds(1);
  days.RefillEnded();
  EXPECT_FALSE(days.Done()) << "its saves are still pending";
  StepSeconds(static_cast<float>(DayCounter::SettleSeconds) + 0.05f);
  EXPECT_TRUE(days.Done());

  DayCounter silent(1);
  ++PlayerData::Instance().Day;
  EXPECT_FALSE(silent.Done());
  StepSeconds(static_cast<float>(DayCounter::RefillGraceSeconds) + 0.1f);
  EXPECT_TRUE(silent.Done()) << "a refill that never reports its end does not hold the run forever";
}

TEST_F(RunHooksTest, BotFlagPutsTheBotInTheRun) {
  std::string out = Run({"--bot", "--seconds", "1"});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(log->Contains("The bot plays this run."));
  EXPECT_NE(out.find("Bot: 0 continue taps"), std::string::npos) << out;
}
