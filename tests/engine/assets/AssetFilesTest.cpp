/*
 * Points the asset loader at a temporary folder of unusual files and checks that each load comes
 * back with a failure or a value. SetUp swaps the process-wide asset root and TearDown restores
 * it.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace engine;

namespace {
namespace fs = std::filesystem;

struct Thing {
  int value = 0;
  static bool FromAsset(const nlohmann::json& j, const std::string&, Thing& out, std::string&) {
    out.value = j.at("value").get<int>(); // throws on a value of another type
    return true;
  }
};

class AssetFilesTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved = Assets::Root();
    // The process id keeps test processes running side by side out of each other's folder.
    root = fs::temp_directory_path() / ("scrapdays-asset-files-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "Items");
    Assets::SetRoot(root);
  }
  void TearDown() override {
    Assets::SetRoot(saved);
    fs::remove_all(root);
  }
  fs::path saved, root;
};
} // namespace

// An asset swapped for a FIFO or a device must not hold the start; a broken one is one error.
TEST_F(AssetFilesTest, AFifoADeviceOrAThrowingReaderIsAFailedAssetNotAHangOrACrash) {
  // Opening a FIFO for reading normally blocks until a writer appears, so the file type has to be
  // checked first.
  ASSERT_EQ(::mkfifo((root / "Items" / "Fifo.json").c_str(), 0644), 0);
  // The device never reaches an end of file, so reading it whole would not finish.
  fs::create_symlink("/dev/zero", root / "Items" / "Zero.json");
  // The number is beyond the range of a double.
  std::ofstream(root / "Items" / "Huge.json") << R"({"value": 1e400})";
  std::ofstream(root / "Items" / "Typed.json") << R"({"value": "seven"})";
  std::ofstream(root / "Items" / "Good.json") << R"({"value": 7})";
  std::string error;
  EXPECT_FALSE(Assets::LoadJson("Items/Fifo", &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_FALSE(Assets::LoadJson("Items/Zero", &error));
  EXPECT_FALSE(Assets::LoadJson("Items/Huge", &error));
  // Capturing starts after the raw JSON failures, so only errors from the typed loads are counted.
  LogCapture capture;
  EXPECT_FALSE(Assets::Load<Thing>("Items/Typed"));
  EXPECT_EQ(capture.Count(LogLevel::Error, "Items/Typed.json"), 1);
  ASSERT_TRUE(Assets::Load<Thing>("Items/Good"));
  EXPECT_EQ(Assets::Load<Thing>("Items/Good")->value, 7);
}
