/*
 * Gives game tests a known starting state and helpers for files. ResetGameState puts process-wide
 * services back and is registered as a test reset, while SetUp installs a fresh analytics sink
 * after the base set-up. The save helpers work in the data folder's Saves, and the asset helpers
 * write wherever the asset root points.
 */
#include "GameTest.h"

#include "engine/assets/Assets.h"
#include "framework/audio/Audio.h"
#include "framework/audio/Haptics.h"
#include "framework/sdk/SocialService.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Base/SingletonBase.h"
#include "game/Base/UtcDateTime.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace game {

namespace {
void ResetGameState() {
  PlayerData::ResetForTests();
  SingletonBase::ResetQuittingForTests();
  Audio::Main().Reset();
  Haptics::Main().Reset();
  SocialService::Install(nullptr);
  AnalyticsSink::Install(nullptr);
  UrlOpener::Reset();
  UtcDateTime::SetClock({});
  Assets::SetRoot(SCRAPDAYS_SOURCE_ASSETS);
}
// The comma expression makes the registration run during static initialization; the variable
// exists just to hold it.
[[maybe_unused]] const bool registered = (RegisterTestReset(&ResetGameState), true);
} // namespace

void GameTest::SetUp() {
  TestWorld::SetUp();
  auto sink = std::make_unique<CaptureAnalyticsSink>();
  // Taken before the move, which gives the sink away: the pointer is good only while this sink
  // stays installed.
  analytics = sink.get();
  AnalyticsSink::Install(std::move(sink));
}

void GameTest::WriteSave(const std::string& file, const std::string& text) {
  std::filesystem::create_directories(dataDir / "Saves");
  std::ofstream(dataDir / "Saves" / file, std::ios::binary) << text;
}

// A missing file reads as an empty string, just like an empty one; SaveExists tells them apart.
std::string GameTest::ReadSave(const std::string& file) const {
  std::ifstream in(dataDir / "Saves" / file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool GameTest::SaveExists(const std::string& file) const { return std::filesystem::exists(dataDir / "Saves" / file); }

int GameTest::WritesOf(const std::string& file) const {
  return static_cast<int>(std::count(writes.begin(), writes.end(), "Saves/" + file));
}

void GameTest::UseTempAssets() {
  std::filesystem::path root = dataDir / "assets";
  std::filesystem::create_directories(root);
  Assets::SetRoot(root);
}

// Call UseTempAssets first, or the file lands in the source assets.
void GameTest::PutAsset(const std::string& path, const nlohmann::json& j) {
  std::filesystem::path file = Assets::Root() / (path + ".json");
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << j.dump(2);
  // Without this, an asset loaded earlier could hide the new file.
  Assets::ClearCache();
}

} // namespace game
