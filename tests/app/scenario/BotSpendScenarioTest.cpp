#include "BotRunWorld.h"
#include "app/RunFromArgs.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Players/PlayerData.h"

#include <fstream>
#include <regex>
#include <sstream>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace fs = std::filesystem;

namespace {
int CountLines(const fs::path& p, const std::string& needle) {
  std::ifstream in(p);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
  return n;
}

long Number(const std::string& text, const std::string& label) {
  std::smatch m;
  if (!std::regex_search(text, m, std::regex(label + ": (\\d+)"))) return -1;
  return std::stol(m[1]);
}

// The demo map played by the bot as `scrapdays --headless --bot --days N` plays it: the caps of
// the first days go into the workbench, the firearm is taken in hand and the first gate is paid.
class BotSpendScenarioTest : public BotRunWorld {
protected:
  std::string Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--bot", "--data-dir", (dataDir / "run").string()});
    testing::internal::CaptureStdout();
    code = RunFromArgs(args);
    std::string out = testing::internal::GetCapturedStdout();
    AnalyticsSink::Install(nullptr); // flushes the run's analytics file
    return out;
  }
  int code = -1;
};
} // namespace

TEST_F(BotSpendScenarioTest, EightDaysOnTheDemoMapBuyUpgradesFireTheGunAndOpenTheFirstGate) {
  // A new player's first day or two go to the tutorial, which pays little.
  const std::string out = Run({"--days", "8", "--seed", "1"});
  RecordProperty("summary", out);
  ASSERT_EQ(code, 0);
  EXPECT_GE(Number(out, "Upgrades bought"), 1) << out;
  EXPECT_GT(Number(out, "Player projectiles fired"), 0) << out;
  EXPECT_GT(Number(out, "Caps spent"), 0) << out;
  // The safes' caps may pay for the second gate too; the first one comes first.
  EXPECT_GE(Number(out, "Gates opened"), 1) << out;
  EXPECT_NE(out.find("(gate 1 on day "), std::string::npos) << out;
  const fs::path analytics = dataDir / "run" / "analytics.jsonl";
  EXPECT_EQ(CountLines(analytics, "\"unlock_gate\""), Number(out, "Gates opened"));
  EXPECT_EQ(CountLines(analytics, "\"upgrade_weapon\""), Number(out, "Upgrades bought"));
}
