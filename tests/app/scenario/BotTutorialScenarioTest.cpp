/*
 * Plays the app once with the bot, then judges the run from outside: the printed summary gives the
 * day and tutorial stage reached, and analytics.jsonl gives the order in which the tutorial steps
 * were reported.
 */
#include "../RunFromArgs.h"
#include "BotRunWorld.h"
#include "game/Players/PlayerData.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

using namespace app;
using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A new player's first days on the demo map, played as `scrapdays --headless --bot --days 3`.
class BotTutorialScenarioTest : public BotRunWorld {};
} // namespace

TEST_F(BotTutorialScenarioTest, FromAFreshSaveTheBotPlaysTheTutorialThroughAndGoesOnToDayThree) {
  const auto run = dataDir / "run";
  testing::internal::CaptureStdout();
  const int code = RunFromArgs({"--headless", "--bot", "--days", "3", "--data-dir", run.string()});
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Days reached: (\d+)\. .* Tutorial stage: (\d+)\.)"))) << out;
  EXPECT_GE(std::stoi(m[1]), 3) << out;
  EXPECT_EQ(std::stoi(m[2]), 5) << out;

  std::vector<std::string> steps;
  std::ifstream in(run / "analytics.jsonl");
  for (std::string line; std::getline(in, line);) {
    // With exceptions off, a line that is not JSON becomes a discarded value, which is_object()
    // turns away.
    const auto j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_object() && j.value("event", "") == "tutorial") steps.push_back(j["params"].value("step_name", ""));
  }
  // Comparing whole vectors makes a missing, repeated or out-of-order stage fail.
  EXPECT_EQ(steps, (std::vector<std::string>{"stage_1", "stage_2", "stage_3", "stage_4", "stage_5"}));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
