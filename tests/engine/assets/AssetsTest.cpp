/*
 * Checks how long loaded assets live and what a failed load leaves behind. Loads return shared
 * pointers, so an asset is kept alive by the cache and by its holders independently; CountedNote
 * counts living objects to make that visible. Each test gets its own folder as asset root with one
 * good note in it, and TearDown points the root back at the source assets.
 */
#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;

namespace {
/// A typed asset that counts its live copies, so a test sees when the cache lets one go.
struct CountedNote {
  // Shared by the tests of this process, so a note left in the cache by one test would show up in
  // the next.
  static inline int alive = 0;
  CountedNote() { ++alive; }
  // An implicit copy would skip the increment but still run the decrement, and the count would
  // drift.
  CountedNote(const CountedNote&) = delete;
  ~CountedNote() { --alive; }
  std::string text;
  static bool FromAsset(const nlohmann::json& j, const std::string&, CountedNote& out, std::string& error) {
    if (!j.contains("text")) {
      error = "no text";
      return false;
    }
    out.text = j["text"].get<std::string>();
    return true;
  }
};

class AssetsTest : public ::testing::Test {
protected:
  void SetUp() override {
    _root = std::filesystem::temp_directory_path() /
            ("scrapdays-assets-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(_root / "notes");
    Write("notes/First", R"({"text": "old"})");
    Assets::SetRoot(_root);
  }
  void TearDown() override {
    Assets::SetRoot(SCRAPDAYS_SOURCE_ASSETS);
    std::filesystem::remove_all(_root);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next load. The folder must already exist.
  void Write(const std::string& path, const std::string& text) { std::ofstream(_root / (path + ".json")) << text; }
  std::filesystem::path _root;
};
} // namespace

TEST_F(AssetsTest, AHolderKeepsItsAssetWhenTheCacheIsEmptied) {
  std::shared_ptr<const CountedNote> held = Assets::Load<CountedNote>("notes/First");
  std::shared_ptr<const nlohmann::json> heldJson = Assets::LoadJson("notes/First");
  ASSERT_TRUE(held && heldJson);
  EXPECT_EQ(Assets::Load<CountedNote>("notes/First"), held); // cached: parsed once
  EXPECT_EQ(CountedNote::alive, 1);

  Write("notes/First", R"({"text": "new"})");
  Assets::ClearCache();
  EXPECT_EQ(CountedNote::alive, 1) << "the cache freed an asset a holder still keeps";
  EXPECT_EQ(held->text, "old");
  EXPECT_EQ((*heldJson)["text"], "old");

  // The next load reads the file anew; the holder's copy is untouched and goes with its last holder.
  const auto fresh = Assets::Load<CountedNote>("notes/First");
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->text, "new");
  EXPECT_EQ(held->text, "old");
  EXPECT_EQ(CountedNote::alive, 2);
  // This frees the old note; the one left is the new note that `fresh` holds.
  held.reset();
  EXPECT_EQ(CountedNote::alive, 1);
}

TEST_F(AssetsTest, AnAssetThatDoesNotLoadIsNullEveryTimeAndNeverBuiltHalfway) {
  Write("notes/Blank", R"({"other": 1})");
  Write("notes/Broken", "{ not json");
  // Four ways to fail: a missing member, invalid JSON, no such file, and a path that leads out of
  // the root. Loading twice shows that the first failure does not change the second answer.
  for (const char* path : {"notes/Blank", "notes/Broken", "notes/Missing", "../outside"}) {
    EXPECT_EQ(Assets::Load<CountedNote>(path), nullptr) << path;
    EXPECT_EQ(Assets::Load<CountedNote>(path), nullptr) << path;
  }
  // Blank fails inside FromAsset, after its note was constructed, so that note must have been
  // destroyed again.
  EXPECT_EQ(CountedNote::alive, 0);
  const auto all = Assets::LoadAll<CountedNote>("notes");
  ASSERT_EQ(all.size(), 1u); // Blank and Broken are left out
  EXPECT_EQ(all[0]->text, "old");
}
