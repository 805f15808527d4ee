/*
 * Plays short headless runs of the app inside the test process and checks the JSON summary each
 * one leaves, along with its exit code and printed text. The fixture's Run sends command-line
 * arguments through RunFromArgs and hooks a callback into the frames, so a test can raise events
 * or change files at a chosen game time. The summary is then parsed and compared with what the
 * callback did. The percentile test needs no run: it feeds frame costs straight to RunSummary.
 */
#include "app/App.h"
#include "app/RunFromArgs.h"
#include "app/RunSummary.h"
#include "engine/core/EventBus.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "framework/events/CharacterEvents.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

using namespace engine;
using namespace framework;
using namespace app;

namespace {
class RunSummaryJsonTest : public TestWorld {
protected:
  void TearDown() override {
    // Cleared before the base teardown, so no sink carries over into the next test.
    AnalyticsSink::Install(nullptr);
    TestWorld::TearDown();
  }
  // A run of `seconds` game seconds on `scene` that writes its summary to `json`; `atSecond` is
  // called once per frame with the game time. Returns the exit code; stdout goes to `out`.
  int Run(const std::string& json, double seconds, std::function<void(double)> atSecond = {},
          const std::string& scene = "sandbox") {
    testing::internal::CaptureStdout();
    const int code = RunFromArgs({"--headless", "--scene", scene, "--seconds", std::to_string(seconds), "--seed",
                                  "11", "--data-dir", (dataDir / "run").string(), "--summary-json", json},
                                 [&](RunPlan& plan) {
                                   plan.extraStart.emplace_back([&](RunControls& run) {
                                     // The stop condition serves only as a per-frame hook: it
                                     // returns false, so it never ends the run and --seconds does.
                                     // Capturing by reference works because RunFromArgs returns
                                     // before Run's parameters go away.
                                     run.AddStopCondition([&] {
                                       if (atSecond) atSecond(Time::GameTime());
                                       return false;
                                     });
                                   });
                                 });
    out = testing::internal::GetCapturedStdout();
    return code;
  }
  static nlohmann::json Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
  }
  std::string out;
};

// What the tutorial manager does when a stage is done: the record first, then the event.
void CompleteStage(int stage) {
  game::PlayerData::Instance().TutorialStage = stage;
  game::GameEvent::Trigger("TutorialStageCompleted");
}
} // namespace

TEST_F(RunSummaryJsonTest, HoldsTheRunsCountsAndTheSecondOfEachTutorialStage) {
  const auto path = dataDir / "summary.json";
  // The old text is not JSON, so Read would throw if the run left it in place or appended to it.
  std::ofstream(path) << "an older summary";
  bool done[4] = {};
  const int code = Run(path.string(), 3, [&](double t) {
    // Runs a step in the first frame at or after its time and never again. Frames are 1/60 s
    // apart, about 0.0167 s, which is why the stage seconds below are compared within 0.02.
    auto once = [&](int i, double at, const std::function<void()>& f) {
      if (!done[i] && t >= at) {
        done[i] = true;
        f();
      }
    };
    once(0, 1.0, [] { CompleteStage(1); });
    once(1, 1.5, [] {
      auto* inventory = World::Current()->GetScene().FindFirst<game::Inventory>(false);
      // A failed ASSERT here leaves only this lambda; the run itself goes on to its end.
      ASSERT_NE(inventory, nullptr);
      inventory->AddBottleCaps(500);
      inventory->AddBottleCaps(-200);
      // One event with true and two with false lead to the 1 death and 2 kills expected below.
      EventBus<CharacterDeathEvent>::Trigger({nullptr, true, nullptr, nullptr});
      EventBus<CharacterDeathEvent>::Trigger({nullptr, false, nullptr, nullptr});
      EventBus<CharacterDeathEvent>::Trigger({nullptr, false, nullptr, nullptr});
    });
    once(2, 2.0, [] { CompleteStage(2); });
    // The same stage announced again keeps its first second.
    once(3, 2.5, [] { game::GameEvent::Trigger("TutorialStageCompleted"); });
  });
  EXPECT_EQ(code, 0);
  // Without this, a run that never reached the repeated announcement would pass the stage checks
  // for nothing.
  ASSERT_TRUE(done[3]);
  const nlohmann::json j = Read(path);
  EXPECT_EQ(j["seed"], 11);
  EXPECT_NEAR(j["gameSeconds"].get<double>(), 3.0, 1e-3);
  // 3 s at 60 frames a second.
  EXPECT_EQ(j["frames"], 180);
  const auto& cost = j["frameCostMs"];
  EXPECT_GT(cost["average"].get<double>(), 0);
  EXPECT_LE(cost["average"].get<double>(), cost["worst"].get<double>());
  EXPECT_LE(cost["p99"].get<double>(), cost["worst"].get<double>());
  EXPECT_EQ(j["day"], 1);
  EXPECT_EQ(j["daysPlayed"], 0);
  EXPECT_EQ(j["deaths"], 1);
  EXPECT_EQ(j["kills"], 2);
  // Earned and spent are totals of their own, not a net change: +500 and -200 leave 300 caps.
  EXPECT_EQ(j["capsEarned"], 500);
  EXPECT_EQ(j["capsSpent"], 200);
  EXPECT_EQ(j["caps"], 300);
  EXPECT_EQ(j["gatesOpened"], nlohmann::json::array());
  EXPECT_EQ(j["weaponsUnlocked"], 0);
  EXPECT_EQ(j["upgradesBought"], 0);
  EXPECT_TRUE(j["questEventsCompleted"].is_null()) << "the sandbox has no quests";
  const auto& tutorial = j["tutorial"];
  EXPECT_EQ(tutorial["stageReached"], 2);
  EXPECT_NEAR(tutorial["stageSeconds"]["1"].get<double>(), 1.0, 0.02);
  EXPECT_NEAR(tutorial["stageSeconds"]["2"].get<double>(), 2.0, 0.02);
  // The JSON is const here, and its operator[] then requires the key to exist, so stages not
  // completed must be written as null rather than left out.
  for (const char* s : {"3", "4", "5"}) EXPECT_TRUE(tutorial["stageSeconds"][s].is_null()) << s;
  EXPECT_TRUE(tutorial["endSecond"].is_null());
  EXPECT_NE(out.find("Tutorial stages completed: 1 at 1.0 s, 2 at 2.0 s."), std::string::npos) << out;
  // Only the summary is left in its folder: no temporary file beside it.
  for (const auto& entry : std::filesystem::directory_iterator(dataDir))
    EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

// The saved caps come back with the inventory's load, which is no change the run made. On the
// demo map the game loads a moment into the run (raised here at 1 s: a test run outpaces the
// start-up's wait in real seconds), when the counting has begun.
TEST_F(RunSummaryJsonTest, CapsOfAContinuedSaveAreNeitherEarnedNorSpent) {
  const auto path = dataDir / "summary.json";
  // Each call makes a callback with its own step counter, kept between frames by the mutable
  // lambda. The else-if puts the load and the change of caps in different frames, so the caps are
  // added to the loaded inventory.
  auto loadThenAdd = [](int caps) {
    return [caps, step = 0](double t) mutable {
      if (step == 0 && t >= 1.0) {
        ++step;
        game::GameEvent::Trigger("Load");
      } else if (step == 1 && t >= 1.5) {
        ++step;
        World::Current()->GetScene().FindFirst<game::Inventory>(false)->AddBottleCaps(caps);
      }
    };
  };
  ASSERT_EQ(Run(path.string(), 2, loadThenAdd(1000), "outskirts"), 0);
  // Must hold before going on, since the second run continues from these 1000 caps in the data
  // folder both runs share.
  ASSERT_EQ(Read(path)["caps"], 1000);
  // Drops the record the first run left in memory.
  game::PlayerData::ResetForTests();
  ASSERT_EQ(Run(path.string(), 2, loadThenAdd(-300), "outskirts"), 0);
  const nlohmann::json j = Read(path);
  // 1000 loaded less 300 spent. Had the load been counted, capsEarned would show 1000.
  EXPECT_EQ(j["caps"], 700);
  EXPECT_EQ(j["capsEarned"], 0);
  EXPECT_EQ(j["capsSpent"], 300);
}

TEST_F(RunSummaryJsonTest, APathThatCantBeWrittenIsRefusedBeforeTheRun) {
  std::ofstream(dataDir / "plain-file") << "x";
  std::filesystem::create_directories(dataDir / "a-folder");
  const struct {
    const char* what;
    std::filesystem::path path;
    const char* reason;
  } cases[] = {
      {"missing folder", dataDir / "no-such" / "summary.json", "No such file or directory"},
      {"folder under a file", dataDir / "plain-file" / "summary.json", "is not a folder"},
      {"a folder", dataDir / "a-folder", "it is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case expects exactly one error, so those of the case before must go.
    log->Clear();
    EXPECT_EQ(Run(c.path.string(), 1), BadSummaryPathExitCode);
    EXPECT_EQ(out.find("game seconds in"), std::string::npos) << "the run did not start: " << out;
    EXPECT_EQ(log->Count(LogLevel::Error, "--summary-json"), 1);
    EXPECT_TRUE(log->Contains(c.reason));
  }
}

TEST_F(RunSummaryJsonTest, AFolderThatGoesAwayDuringTheRunFailsItWithAnError) {
  const auto folder = dataDir / "goes-away";
  std::filesystem::create_directories(folder);
  const int code = Run((folder / "summary.json").string(), 1, [&](double t) {
    // The folder exists at the start, so the path passes the check made before the run, and only
    // the write at the end fails. Later frames call this again, which does nothing once the folder
    // is gone.
    if (t >= 0.5) std::filesystem::remove_all(folder);
  });
  EXPECT_EQ(code, 1);
  EXPECT_NE(out.find("game seconds in"), std::string::npos) << "the text summary is still printed";
  EXPECT_EQ(log->Count(LogLevel::Error, "The run summary could not be written"), 1);
}

// With 1000 frames the 99th percentile is the 990th cost in rising order. With 990 cheap frames
// that is the last cheap one, and the result may lie up to 2 % above 0.1; with 980 it falls among
// the dear ones and must be exactly 5.0.
TEST(RunSummaryTest, NinetyNinthPercentileOfTheFrameCosts) {
  const struct {
    const char* what;
    int cheap, dear;
    double low, high; // where the 99th percentile must lie
  } cases[] = {
      {"1 % of dear frames stays above it", 990, 10, 0.1, 0.1 * 1.02},
      {"2 % of dear frames reaches it", 980, 20, 5.0, 5.0},
      {"one frame", 0, 1, 5.0, 5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RunSummary s;
    for (int i = 0; i < c.cheap; ++i) s.RecordFrame(0.1);
    for (int i = 0; i < c.dear; ++i) s.RecordFrame(5.0);
    EXPECT_GE(s.P99CostMs(), c.low);
    EXPECT_LE(s.P99CostMs(), c.high);
  }
  // With no frames recorded the answer is 0.
  EXPECT_EQ(RunSummary().P99CostMs(), 0);
}
