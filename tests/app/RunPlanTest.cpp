/*
 * Checks how command-line options become a run, and when that run stops by itself. Most tests
 * start the app through Run, which captures its printed report and keeps the exit code, and a
 * ticking component can stand in for passing days. The day counter is also driven directly, by
 * changing the player record and stepping time. The last test runs no game: it changes the display
 * variables and compares the resulting plans with a table.
 */
#include "app/RunPlan.h"

#include "app/DayCounter.h"
#include "app/RunFromArgs.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Base/GameEvent.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <cstdlib>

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
  // With every = 2, the first update just sets _next to about 2. The day then rises at 2 s with
  // its end due at 2.5 s, and again at 4 s with the end at 4.5 s.
  void Update() override {
    // This comes before the early return below, which would otherwise skip the end at 2.5 s while
    // _next is already 4. Clearing _endAt makes the event fire once per day.
    if (_endAt > 0 && Time::GameTime() >= _endAt) {
      _endAt = 0;
      GameEvent::Trigger("RefillEnd");
    }
    if (Time::GameTime() < _next) return;
    // _next is 0 on the first update alone, so starting up does not count as a day.
    if (_next > 0) {
      ++PlayerData::Instance().Day;
      _endAt = Time::GameTime() + 0.5;
    }
    _next = Time::GameTime() + every;
  }

private:
  double _next = 0;
  // 0 means that no refill is waiting to end.
  double _endAt = 0;
};

class RunPlanTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    PlayerData::ResetForTests();
  }
  void TearDown() override {
    // The sink is process-wide, so one installed by a run is taken out again before the next test.
    AnalyticsSink::Install(nullptr);
    PlayerData::ResetForTests();
    TestWorld::TearDown();
  }
  // Has to be called before Run, which reads the flag when the plan is adjusted.
  void TickDays() { tickDays = true; }
  // Runs the app on the sandbox; returns what it printed.
  std::string Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--data-dir", (dataDir / "run").string()});
    testing::internal::CaptureStdout();
    code = RunFromArgs(args, [this](RunPlan& plan) {
      // The ticker is added by a start step because the run's world does not exist yet while the
      // plan is being adjusted.
      if (tickDays)
        plan.extraStart.push_back([](RunControls&) { World::Current()->GetScene().Create("Days").Add<DayTicker>(); });
    });
    // This also ends the capture; GoogleTest allows one at a time, so each Run has to reach it.
    return testing::internal::GetCapturedStdout();
  }
  // Starts at -1 so that a run that never set it cannot pass for exit code 0.
  int code = -1;
  bool tickDays = false;
};
} // namespace

TEST_F(RunPlanTest, DaysStopsTheRunOnceTheRecordHasAdvancedThatManyDays) {
  TickDays();
  std::string out = Run({"--days", "2"});
  EXPECT_EQ(code, 0);
  EXPECT_NEAR(Time::GameTime(), 4.0 + 0.5 + DayCounter::SettleSeconds, 0.05)
      << "two ticks of 2 s, the end of that refill, then its saves";
  // The record starts at day 1, and two more days make 3.
  EXPECT_NE(out.find("Days reached: 3."), std::string::npos) << out;
  EXPECT_NE(out.find("File writes: "), std::string::npos) << out;
  EXPECT_NE(out.find("worst"), std::string::npos) << out;
  EXPECT_FALSE(log->Contains("The bot plays")) << "a headless run without --bot plays no bot";
}

TEST_F(RunPlanTest, ARunWhoseDaysCannotAdvanceStillEnds) {
  std::string out = Run({"--days", "1"});
  EXPECT_EQ(code, 0);
  // Nothing advances the day here, so the time limit for the one requested day ends the run, with
  // a single warning.
  EXPECT_NEAR(Time::GameTime(), DayCounter::MaxGameSecondsPerDay, 0.05);
  EXPECT_EQ(log->Count(LogLevel::Warning, "--days 1: only 0 day(s) advanced"), 1);
  EXPECT_NE(out.find("Days reached: 1."), std::string::npos) << out;
}

TEST_F(RunPlanTest, DayCounterKeepsCountingAcrossAResetAndWaitsForTheLastRefill) {
  PlayerData::Instance().Day = 4;
  DayCounter days(3);
  PlayerData::Instance().Day = 6;
  // Counted from the day the counter was made: 6 - 4 = 2 of the 3 wanted.
  EXPECT_EQ(days.Advanced(), 2);
  EXPECT_FALSE(days.Done());
  PlayerData::Instance().Day = 1; // the saves were reset
  EXPECT_EQ(days.Advanced(), 2);
  // The fall from 6 to 1 took nothing away, and the step from 1 to 2 counts as the third day.
  PlayerData::Instance().Day = 2;
  EXPECT_FALSE(days.Done()) << "the third day's refill is still running";
  StepSeconds(1);
  days.RefillEnded();
  EXPECT_FALSE(days.Done()) << "its saves are still pending";
  // The extra 0.05 s carries the time clearly past the limit in spite of whole frame steps.
  StepSeconds(static_cast<float>(DayCounter::SettleSeconds) + 0.05f);
  EXPECT_TRUE(days.Done());

  DayCounter silent(1);
  ++PlayerData::Instance().Day;
  EXPECT_FALSE(silent.Done());
  StepSeconds(static_cast<float>(DayCounter::RefillGraceSeconds) + 0.1f);
  EXPECT_TRUE(silent.Done()) << "a refill that never reports its end does not hold the run forever";
}

TEST_F(RunPlanTest, BotFlagPutsTheBotInTheRun) {
  std::string out = Run({"--bot", "--seconds", "1"});
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(log->Contains("The bot plays this run."));
  EXPECT_NE(out.find("Bot: 0 continue taps"), std::string::npos) << out;
}

TEST(RunPlanFromOptions, DisplayAndFlagsDecideHeadlessBotAndAnalytics) {
  struct Case {
    const char* display;
    bool headless, bot, noAnalytics;
    bool wantHeadless, wantBot, wantAnalytics;
  };
  // Asking for headless or having no display makes the run headless. The bot plays when asked for,
  // or when a missing display forced the run headless without anyone asking for it.
  const Case cases[] = {
      {":0", false, false, false, false, false, true}, // a played game
      {":0", true, false, true, true, false, false},   // asked headless, no analytics
      {":0", false, true, false, false, true, true},   // asked for the bot in a window
      {"", false, false, false, true, true, true},     // no display: the bot plays headless
      {"", true, false, false, true, false, true},     // asked headless without a display: no bot
  };
  const char* oldDisplay = std::getenv("DISPLAY");
  // Copied at once, because the pointer from getenv may no longer hold after the setenv calls
  // below.
  const std::string saved = oldDisplay ? oldDisplay : "";
  const char* oldWayland = std::getenv("WAYLAND_DISPLAY");
  const std::string savedWayland = oldWayland ? oldWayland : "";
  // A Wayland display left set could count as a display and spoil the rows that have none.
  unsetenv("WAYLAND_DISPLAY");
  for (const Case& c : cases) {
    setenv("DISPLAY", c.display, 1);
    AppOptions o;
    o.headless = c.headless;
    o.bot = c.bot;
    o.noAnalytics = c.noAnalytics;
    o.days = 3;
    RunPlan plan = RunPlan::From(o);
    SCOPED_TRACE(std::string("display '") + c.display + "' headless " + (c.headless ? "yes" : "no"));
    EXPECT_EQ(plan.headless, c.wantHeadless);
    EXPECT_EQ(plan.bot, c.wantBot);
    EXPECT_EQ(plan.analytics, c.wantAnalytics);
    EXPECT_EQ(plan.days, 3);
  }
  // A variable that was unset before is unset again and not left empty. The loop uses EXPECT and
  // not ASSERT, so a failing row still gets here.
  oldDisplay ? setenv("DISPLAY", saved.c_str(), 1) : unsetenv("DISPLAY");
  if (oldWayland) setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}
