/*
 * Checks the trace file, one JSON object per line, that a TraceWriter produces while a test world
 * runs. SetUp installs a capturing analytics sink first, then opens the file and starts the
 * writer, which wraps that sink until Stop puts it back. Tests cause events, logs, saves, reports
 * and object changes, stop the writer, and read the file back by the kind stored under "k".
 */
#include "app/replay/TraceWriter.h"

#include "engine/scene/Templates.h"
#include "framework/save/SaveStore.h"
#include "framework/sdk/CaptureAnalyticsSink.h"
#include "game/Base/GameEvent.h"
#include "support/TestWorld.h"

#include <fstream>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
using nlohmann::json;

class TraceWriterTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    file = (dataDir / "trace.jsonl").string();
    auto sink = std::make_unique<CaptureAnalyticsSink>();
    // The raw pointer is taken before the move, because Install receives the ownership.
    capture = sink.get();
    AnalyticsSink::Install(std::move(sink));
    trace = &world->AddSystem<TraceWriter>();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
    // without an open trace.
    ASSERT_TRUE(trace->Open(file));
    trace->Start();
  }
  void TearDown() override {
    AnalyticsSink::Install(nullptr);
    TestWorld::TearDown();
  }
  std::vector<json> Lines() const {
    std::vector<json> out;
    std::ifstream in(file);
    // Parsing throws on a malformed line, so reading also proves that each line is complete JSON
    // on its own.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
  }
  // Reads the file anew on each call and keeps file order, so index 0 is the earliest line of that
  // kind.
  std::vector<json> OfKind(const std::string& k) const {
    std::vector<json> out;
    for (auto& l : Lines())
      if (l["k"] == k) out.push_back(l);
    return out;
  }
  std::string file;
  TraceWriter* trace = nullptr;
  CaptureAnalyticsSink* capture = nullptr;
};
} // namespace

TEST_F(TraceWriterTest, EveryKindOfHappeningBecomesOneLine) {
  StepFrames(3);
  GameEvent::Trigger("RefillOffer");
  Log::Warning("Could not read '{0}/Saves/x'.", dataDir.string());
  Log::Info("Mesh built: 4 tiles from 252 triangles in 59.9 ms (12ms, 3 µs); v2 ms4 kept.");
  SaveStore::Save("Saves/", "Thing.save", json{{"a", 1}});
  SaveStore::Delete("Saves/", "Thing.save");
  AnalyticsSink::Current()->Report("player_death", {{"day", 3}});
  SceneObject* crate = Templates::Instantiate("SandboxCrate", nullptr, Vec3(1.23456f, 0, 2));
  Destroy(crate);
  StepFrames(1);
  trace->Stop();

  json event = OfKind("event").at(0);
  EXPECT_EQ(event["type"], "GameEvent");
  EXPECT_EQ(event["fields"]["EventName"], "RefillOffer");
  EXPECT_EQ(event["f"], 3);
  // Three frames of 1/60 s have passed: 3 / 60 = 0.05.
  EXPECT_DOUBLE_EQ(event["t"].get<double>(), 0.05);
  json log = OfKind("log").at(0);
  EXPECT_EQ(log["level"], "warning");
  EXPECT_EQ(log["text"], "Could not read '<data>/Saves/x'.") << "the folder differs from run to run";
  // Only a number directly before a time unit is masked, with or without a space; the counts 4 and
  // 252 and the words v2 and ms4 stay.
  EXPECT_EQ(OfKind("log").at(1)["text"],
            "Mesh built: 4 tiles from 252 triangles in <time> ms (<time>ms, <time> µs); v2 ms4 kept.")
      << "measured durations are wall-clock time";
  auto saves = OfKind("save");
  ASSERT_EQ(saves.size(), 2u);
  EXPECT_EQ(saves[0]["path"], "Saves/Thing.save");
  EXPECT_GT(saves[0]["bytes"].get<long>(), 0);
  // A delete is traced as a save line too, told apart by a size of -1.
  EXPECT_EQ(saves[1]["bytes"], -1);
  json analytics = OfKind("analytics").at(0);
  EXPECT_EQ(analytics["name"], "player_death");
  EXPECT_EQ(analytics["params"], (json{{"day", 3}}));
  // Positions are rounded to four decimals: 1.23456 becomes 1.2346.
  EXPECT_EQ(OfKind("created").at(0)["position"], (json{1.2346, 0.0, 2.0}));
  EXPECT_EQ(OfKind("destroyed").at(0)["template"], "SandboxCrate");

  ASSERT_EQ(capture->Events().size(), 1u) << "the report still reaches the real sink";
  EXPECT_EQ(AnalyticsSink::Current(), capture) << "the real sink is back in place";
}

TEST_F(TraceWriterTest, AStateLineComesOncePerGameSecondWithItsHash) {
  Build(R"({"name": "Player", "tag": "Player", "position": [2, 0, 3]})");
  StepSeconds(2.5f);
  trace->Stop();
  auto states = OfKind("state");
  // In 2.5 s the marks at 1 and 2 are passed; there is no line for time 0. The tolerance of 0.02
  // covers one frame of about 0.017 s.
  ASSERT_EQ(states.size(), 2u);
  EXPECT_NEAR(states[0]["t"].get<double>(), 1.0, 0.02);
  EXPECT_NEAR(states[1]["t"].get<double>(), 2.0, 0.02);
  EXPECT_EQ(states[0]["values"]["player"]["position"], (json{2.0, 0.0, 3.0}));
  // The two lines differ in time, so the hash cannot include it.
  EXPECT_EQ(states[0]["hash"], states[1]["hash"]) << "nothing moved";
  EXPECT_EQ(states[0]["hash"].get<std::string>().size(), 16u);
}

TEST_F(TraceWriterTest, AfterStopNothingIsWrittenAndHooksAreGone) {
  trace->Stop();
  const auto before = Lines().size();
  GameEvent::Trigger("Save");
  Log::Info("after");
  // This passes a full second, which would add a state line if the writer were still active.
  StepSeconds(1.5f);
  EXPECT_EQ(Lines().size(), before);
  EXPECT_EQ(AnalyticsSink::Current(), capture);
}

TEST_F(TraceWriterTest, ASinkInstalledLaterIsWrappedToo) {
  auto later = std::make_unique<CaptureAnalyticsSink>();
  CaptureAnalyticsSink* second = later.get();
  AnalyticsSink::Install(std::move(later));
  // The new sink was installed after Start, so a frame is left for the writer to wrap it before
  // the report.
  StepFrames(1);
  AnalyticsSink::Current()->Report("tutorial", {{"step_name", "stage_1"}});
  trace->Stop();
  EXPECT_EQ(OfKind("analytics").size(), 1u);
  EXPECT_EQ(second->Events().size(), 1u);
  // Stop restores the sink installed last, not the one present at Start.
  EXPECT_EQ(AnalyticsSink::Current(), second);
}
