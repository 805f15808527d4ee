#include "app/RunWiring.h"
#include "engine/assets/Assets.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "game/Base/SingletonBase.h"
#include "game/Players/PlayerData.h"
#include "support/TestWorld.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace engine;
using namespace game;
using namespace app;

namespace {
/// One scene or template of the game's asset folder, by its id ("scenes/sandbox").
struct AssetCase {
  std::string folder;
  std::string id;
};

std::vector<AssetCase> AssetsIn(const std::string& folder) {
  std::vector<AssetCase> out;
  const std::filesystem::path root = Assets::Root() / folder;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".json")
      out.push_back({folder, std::filesystem::relative(it->path(), root).replace_extension().generic_string()});
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.id < b.id; });
  return out;
}

std::string CaseName(const testing::TestParamInfo<AssetCase>& info) {
  std::string name = info.param.id;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

/// Builds the asset in a fresh world wired as the app runs it, steps it a few frames, and
/// expects the log to hold no warning or error.
class EveryAssetBuilds : public TestWorld, public testing::WithParamInterface<AssetCase> {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SingletonBase::ResetQuittingForTests();
    PlayerData::ResetForTests();
    Input::Reset();
    Screen::Reset();
    wiring = std::make_unique<RunWiring>();
  }
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
    wiring.reset();
    PlayerData::ResetForTests();
  }
  std::string Problems() const {
    std::string s;
    for (auto& l : log->lines)
      if (l.level != LogLevel::Info) s += std::string(Log::LevelName(l.level)) + ": " + l.text + "\n";
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) wiring->Step(*world, 1.0f / 60.0f);
  }
  static constexpr const char* Stage = "sandbox";
  std::unique_ptr<RunWiring> wiring;
};

void PrintTo(const AssetCase& c, std::ostream* out) { *out << c.folder << "/" << c.id; }

TEST_P(EveryAssetBuilds, WithoutAWarningOrAnError) {
  const AssetCase& c = GetParam();
  if (c.folder == "scenes") {
    EXPECT_TRUE(Templates::LoadScene(c.id));
  } else {
    // A template is placed the way the game places it: in a map, and a weapon in a character's
    // hands. The test ground holds ground, navigation, a camera and a player.
    ASSERT_TRUE(Templates::LoadScene(Stage));
    Frames(3);
    ASSERT_EQ(Problems(), "") << "the stage '" << Stage << "' must build cleanly first";
    SceneObject* holder = c.id.rfind("weapons/", 0) == 0 ? GetScene().FindByTag("Player") : nullptr;
    EXPECT_NE(Templates::Instantiate(c.id, holder), nullptr);
  }
  Frames(3);
  EXPECT_EQ(Problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Scenes, EveryAssetBuilds, testing::ValuesIn(AssetsIn("scenes")), CaseName);
INSTANTIATE_TEST_SUITE_P(Templates, EveryAssetBuilds, testing::ValuesIn(AssetsIn("templates")), CaseName);
} // namespace
