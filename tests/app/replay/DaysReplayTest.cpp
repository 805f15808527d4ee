#include "app/RunFromArgs.h"
#include "engine/assets/Assets.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Base/SingletonBase.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <fstream>
#include <sstream>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Two days in the camp world: the tutorial is marked done, the player leaves the camp, comes
// back to the refill area after the 30 s timer, takes the offer and continues on the results
// screen; then the same again for the second refill. On the first day it walks into the enemy
// outside the camp (its touch kills) and onto the pick-up.
const char* TwoDays = R"({"seed": 2024, "about": "two refills in the camp world", "steps": [
  {"at": 0.5, "step": "set", "field": "TutorialStage", "value": 5},
  {"at": 1, "step": "teleport", "x": 88.5, "y": 0.17, "z": -525},
  {"at": 10, "step": "teleport", "x": 70, "y": 0.17, "z": -530},
  {"at": 14, "step": "teleport", "x": 110, "y": 0.17, "z": -530},
  {"at": 32, "step": "teleport", "x": 95, "y": 0.17, "z": -495},
  {"at": 33, "step": "tap", "path": "Canvas/Results/Continue"},
  {"at": 38, "step": "caps", "amount": 40},
  {"at": 39, "step": "teleport", "x": 88.5, "y": 0.17, "z": -525},
  {"at": 70, "step": "teleport", "x": 95, "y": 0.17, "z": -495},
  {"at": 71, "step": "tap", "path": "Canvas/Results/Continue"},
  {"at": 76, "step": "quit"}]})";

/// Runs the app headless on a private asset folder: the shipped assets plus the camp world.
class DaysReplayTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    const fs::path shipped = SCRAPDAYS_SOURCE_ASSETS;
    root = dataDir / "assets";
    fs::create_directories(root / "scenes");
    for (auto& entry : fs::directory_iterator(shipped))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    fs::copy_file(fs::path(SCRAPDAYS_TEST_DIR) / "app/replay/data/camp-days.json", root / "scenes/camp-days.json");
    Assets::SetRoot(root);
    Assets::ClearCache();
    script = (dataDir / "two-days.json").string();
    std::ofstream(script) << TwoDays;
  }
  void TearDown() override {
    Assets::SetRoot(SCRAPDAYS_SOURCE_ASSETS);
    Assets::ClearCache();
    PlayerData::ResetForTests();
    AnalyticsSink::Install(nullptr);
    TestWorld::TearDown();
  }
  int Run(const std::string& trace, const std::string& data) {
    PlayerData::ResetForTests(); // each run is a new process
    SingletonBase::ResetQuittingForTests();
    testing::internal::CaptureStdout();
    int code =
        RunFromArgs({"--headless", "--scene", "camp-days", "--script", script, "--trace", trace, "--data-dir", data});
    testing::internal::GetCapturedStdout();
    return code;
  }
  static std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static std::vector<json> Lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(json::parse(l));
    return out;
  }
  fs::path root;
  std::string script;
};

double FirstTime(const std::vector<json>& lines, const std::string& eventName) {
  for (auto& l : lines)
    if (l.value("type", "") == "GameEvent" && l["fields"]["EventName"] == eventName) return l["t"].get<double>();
  return -1;
}
} // namespace

TEST_F(DaysReplayTest, TwoDaysReplayToTheSameTraceAndTheTraceTellsTheDays) {
  const std::string a = (dataDir / "a.jsonl").string(), b = (dataDir / "b.jsonl").string();
  ASSERT_EQ(Run(a, (dataDir / "run-a").string()), 0);
  ASSERT_EQ(Run(b, (dataDir / "run-b").string()), 0);
  const std::string first = Read(a);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(first == Read(b)) << "the second run of the same script wrote a different trace";

  const auto lines = Lines(first);
  // The offer comes when the player is back at the refill area after the timer, not before.
  const double offer = FirstTime(lines, "RefillOffer");
  EXPECT_GT(offer, 32.0);
  EXPECT_LT(offer, 33.0);
  EXPECT_GT(FirstTime(lines, "RefillEnd"), 33.0);

  std::vector<int> days, kills{0};
  int refills = 0;
  bool sawEnemy = false, enemyThenNone = false, sawPickup = false, pickupThenNone = false;
  for (auto& l : lines) {
    if (l["k"] == "state") {
      const bool enemy = !l["values"]["enemies"].empty(), pickup = !l["values"]["pickups"].empty();
      enemyThenNone = enemyThenNone || (sawEnemy && !enemy);
      pickupThenNone = pickupThenNone || (sawPickup && !pickup);
      sawEnemy = sawEnemy || enemy;
      sawPickup = sawPickup || pickup;
    }
    if (l["k"] == "state" && l["values"]["record"].is_object()) {
      int day = l["values"]["record"]["Day"].get<int>();
      if (days.empty() || days.back() != day) days.push_back(day);
    }
    if (l["k"] == "analytics" && l["name"] == "player_refill") {
      ++refills;
      EXPECT_EQ(l["params"]["day"], refills + 1);
      kills.push_back(l["params"]["kills_count"].get<int>());
      EXPECT_EQ(l["params"]["on_death"], false);
    }
  }
  EXPECT_EQ(days, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(kills, (std::vector<int>{0, 1, 0})) << "kills of the day, as the refill reports send them";
  EXPECT_TRUE(enemyThenNone) << "the enemy leaves the state values when it dies";
  EXPECT_TRUE(pickupThenNone) << "the pick-up leaves the ground when it is taken";
  EXPECT_EQ(refills, 2);
  EXPECT_NE(first.find("Debug step: add 40 bottle caps."), std::string::npos);
  EXPECT_NE(first.find(R"("path":"Saves/PlayerData.playerData")"), std::string::npos);
}
