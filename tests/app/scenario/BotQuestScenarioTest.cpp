#include "../RunFromArgs.h"
#include "BotRunWorld.h"
#include "game/Players/PlayerData.h"

#include <regex>

using namespace app;
using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The demo map run as `scrapdays --headless --bot --days 5` runs it.
class BotQuestScenarioTest : public BotRunWorld {};
} // namespace

TEST_F(BotQuestScenarioTest, TheBotOpensTheSafesOfTheDaysEventsOnTheDemoMap) {
  testing::internal::CaptureStdout();
  const int code = RunFromArgs({"--headless", "--bot", "--days", "5", "--data-dir", (dataDir / "run").string()});
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0);
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(Quests: (\d+) events completed, (\d+) safes opened\.)"))) << out;
  // Two events a day from the second day on: most of them are done.
  EXPECT_GE(std::stoi(m[1]), 3) << out;
  EXPECT_GE(std::stoi(m[2]), std::stoi(m[1])) << "every completed event had a safe opened";
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
