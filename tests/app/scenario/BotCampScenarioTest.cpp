#include "app/RunFromArgs.h"
#include "engine/assets/Assets.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "framework/save/SaveStore.h"
#include "framework/sdk/AnalyticsSink.h"
#include "game/Players/PlayerData.h"
#include "support/CampObject.h"
#include "support/TestWorld.h"

#include <fstream>
#include <sstream>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace fs = std::filesystem;

namespace {
// A camp on open ground, put together from the game's own components and the player template:
// start-up, gameplay, camera and UI managers, the inventory, the results and death screens, the
// camp with its refill area (added from CampObject), and a navigation mesh. The joystick is placed first in the canvas,
// so that the screens lie over it. The bot has to walk out of the camp, stay out until a refill can be offered, come
// back into the refill area and confirm the results.
const char* CampScene = R"({"objects": [
  {"name": "Bootstrapper", "components": [{"type": "Bootstrapper"}]},
  {"name": "TimeScaler", "components": [{"type": "TimeScaler"}]},
  {"name": "Ground", "layer": "Ground", "position": [88.5, -0.1, -440],
   "components": [{"type": "Collider", "shape": "box", "size": [160, 0.2, 160]}]},
  {"name": "NavMesh", "components": [{"type": "NavMeshSurface", "walkableLayers": ["Ground"]}]},
  {"name": "MainCamera", "tag": "MainCamera", "position": [88.5, 11.7, -504], "rotation": [50, 0, 0],
   "components": [{"type": "Camera", "fieldOfView": 50}, {"type": "CameraRig", "_blendTime": 0}]},
  {"name": "Cameras", "children": [
    {"name": "Gameplay", "position": [88.5, 11.7, -504], "rotation": [50, 0, 0], "components": [
      {"type": "VirtualCamera", "_priority": 10, "_followOffset": [0, 11.7, -9], "_rig": "/MainCamera"},
      {"type": "CameraController", "_virtualCamera": "."}]},
    {"name": "Death", "components": [{"type": "VirtualCamera", "_priority": 1, "_rig": "/MainCamera"}]},
    {"name": "RefillOffer", "components": [{"type": "VirtualCamera", "_priority": 1, "_rig": "/MainCamera"}]},
    {"name": "Refilling", "components": [{"type": "VirtualCamera", "_priority": 1, "_rig": "/MainCamera"}]}]},
  {"name": "Managers", "components": [
    {"type": "GameplayManager", "_defaultSafeLootTable": "Items/Loot/SafeLoot"},
    {"type": "CameraManager", "_mainGameplayCamera": "/Cameras/Gameplay", "_deathCamera": "/Cameras/Death",
     "_refillOfferCamera": "/Cameras/RefillOffer", "_refillingCamera": "/Cameras/Refilling"},
    {"type": "UIManager", "_canvas": "/Canvas", "_refillOfferUi": "/Canvas/Offer", "_onDeathUI": "/Canvas/Death",
     "_refillScavangeResultsUI": "/Canvas/Results", "_fade": "/Canvas/Fade"}]},
  {"name": "Inventory", "components": [{"type": "Inventory"}]},
  {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
    {"template": "ui/Joystick"},
    {"name": "Results", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
      {"type": "UiImage"}, {"type": "AnimatedView", "StartHidden": true, "Duration": 0.3},
      {"type": "RefillScavangeResultsUI", "_bottleCaps": "./CapsLine", "_continueButton": "./Continue"}],
     "children": [
       {"name": "CapsLine", "components": [{"type": "UiRect"}, {"type": "UiLabel"}]},
       {"name": "Continue", "components": [{"type": "UiRect", "SizeDelta": [500, 160]}, {"type": "UiButton"}]}]},
    {"name": "Death", "components": [{"type": "UiRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0]},
      {"type": "UiImage"}, {"type": "AnimatedView", "StartHidden": true, "Duration": 0.3},
      {"type": "DeathUI", "_continueButton": "./Continue"}],
     "children": [{"name": "Continue", "components": [{"type": "UiRect", "SizeDelta": [500, 160]}, {"type": "UiButton"}]}]},
    {"name": "Offer", "components": [{"type": "UiRect"}, {"type": "AnimatedView", "StartHidden": true, "Duration": 0},
      {"type": "RefillOfferUI"}]},
    {"name": "Fade", "components": [{"type": "UiRect"}, {"type": "AnimatedView", "StartHidden": true, "Duration": 0},
      {"type": "UIViewWrapper"}]}]},
  {"template": "player/Player", "position": [88.5, 0.17, -495], "components": [
    {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100},
    {"type": "WeaponInventory"}, {"type": "CharacterDoSomething"}]}
]})";

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

int CountLines(const std::string& text, const std::string& needle) {
  int n = 0;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos;
  return n;
}

// Runs the app headless with the bot, as `scrapdays --headless --bot` does, on an assets folder
// that is the game's own plus one scene.
class BotCampScenarioTest : public TestWorld {
protected:
  fs::path runDir, assets, realAssets;

  void SetUp() override {
    TestWorld::SetUp();
    // Keys, pointers and pads are process-wide: start from nothing held, as a new process does.
    Input::Reset();
    runDir = dataDir / "run";
    realAssets = Assets::Root();
    assets = dataDir / "assets";
    fs::create_directories(assets / "scenes");
    for (const auto& entry : fs::directory_iterator(realAssets))
      if (entry.path().filename() != "scenes")
        fs::create_directory_symlink(entry.path(), assets / entry.path().filename());
    nlohmann::json scene = nlohmann::json::parse(CampScene);
    scene["objects"].push_back(CampObject());
    std::ofstream(assets / "scenes" / "botcamp.json") << scene.dump();
    Assets::SetRoot(assets);
    Assets::ClearCache();
  }
  void TearDown() override {
    AnalyticsSink::Install(nullptr);
    Assets::SetRoot(realAssets);
    Assets::ClearCache();
    PlayerData::ResetForTests();
    TestWorld::TearDown();
  }
  // A player who has finished the tutorial, as the record on the device says.
  void SaveFinishedTutorial() {
    SaveStore::SetDataDir(runDir);
    PlayerData::ResetForTests();
    PlayerData::Instance().TutorialStage = 5;
    PlayerData::Instance().Save(true);
    PlayerData::ResetForTests();
  }
  std::string Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"--headless", "--bot", "--scene", "botcamp", "--data-dir", runDir.string()});
    testing::internal::CaptureStdout();
    code = RunFromArgs(args);
    std::string out = testing::internal::GetCapturedStdout();
    AnalyticsSink::Install(nullptr); // flushes the run's analytics file
    return out;
  }
  int code = -1;
};
} // namespace

TEST_F(BotCampScenarioTest, TwoDaysOfRefillsLeaveTheDayInTheSaveAndTwoRefillEvents) {
  SaveFinishedTutorial();
  std::string out = Run({"--days", "2", "--seed", "3"});
  RecordProperty("summary", out);
  ASSERT_EQ(code, 0);
  EXPECT_NE(out.find("Days reached: 3."), std::string::npos) << out;
  EXPECT_NE(out.find("Bot: 2 continue taps"), std::string::npos) << out;
  EXPECT_LT(Time::GameTime(), 200) << "two outings of about a minute each";

  auto record = SaveStore::Load("Saves", "PlayerData.playerData");
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(record->value("Day", 0), 3) << record->dump();
  EXPECT_EQ(record->value("TutorialStage", 0), 5);

  const std::string analytics = ReadAll(runDir / "analytics.jsonl");
  EXPECT_EQ(CountLines(analytics, "\"player_refill\""), 2) << analytics;
  EXPECT_NE(analytics.find("\"day\":2"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("\"day\":3"), std::string::npos) << analytics;
  EXPECT_EQ(CountLines(analytics, "\"on_death\":true"), 0) << analytics;
}

// A new player's record (tutorial stage 0) in a map without a tutorial: the game offers no
// refill, so the bot roams and the day never advances; --days still ends the run.
TEST_F(BotCampScenarioTest, ANewPlayerWithoutATutorialIsNeverOfferedARefill) {
  std::string out = Run({"--days", "1"});
  ASSERT_EQ(code, 0);
  EXPECT_NE(out.find("Days reached: 1."), std::string::npos) << out;
  EXPECT_NE(out.find("Bot: 0 continue taps"), std::string::npos) << out;
  EXPECT_TRUE(log->Contains("--days 1: only 0 day(s) advanced"));
  EXPECT_EQ(CountLines(ReadAll(runDir / "analytics.jsonl"), "\"player_refill\""), 0);
}
