#include "framework/save/SaveStore.h"

#include "engine/assets/Assets.h"
#include "support/TestWorld.h"

#include <fstream>

using namespace engine;
using namespace framework;

using SaveStoreTest = TestWorld;

TEST_F(SaveStoreTest, RoundTripsAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 3}}));
  auto j = SaveStore::Load("Saves/", "A.playerData");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["Day"], 3);
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Saves" / "A.playerData.tmp"));
  EXPECT_EQ(writes, (std::vector<std::string>{"Saves/A.playerData"}));
}

TEST_F(SaveStoreTest, DamagedFileIsKeptAsCorruptAndReadsAsAbsent) {
  std::filesystem::create_directories(dataDir / "Saves");
  std::ofstream(dataDir / "Saves" / "B.inventory") << "{\"_bottleCaps\": 1";
  EXPECT_FALSE(SaveStore::Load("Saves/", "B.inventory"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Saves" / "B.inventory.corrupt"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Saves" / "B.inventory"));
  EXPECT_EQ(log->Count(LogLevel::Error, "B.inventory"), 1);
}

TEST_F(SaveStoreTest, NamesThatLeaveTheFolderAreRefused) {
  for (const char* bad : {"../x", "a/b", "..", "", "a\\b"}) {
    EXPECT_FALSE(SaveStore::Save("Saves/", bad, {{"x", 1}})) << bad;
    EXPECT_FALSE(SaveStore::Load("Saves/", bad)) << bad;
  }
  EXPECT_TRUE(writes.empty());
}

TEST(AssetIds, OnlyPlainIdsPass) {
  for (const char* good : {"Club", "Pistol_Eagle", "SMG", "Big Axe-2"}) EXPECT_TRUE(Assets::IsValidId(good)) << good;
  for (const char* bad : {"", "../x", "a/b", "a\\b", "..", "x.json", "a\nb"})
    EXPECT_FALSE(Assets::IsValidId(bad)) << bad;
  EXPECT_FALSE(Assets::IsValidPath("Items/../secret"));
  EXPECT_TRUE(Assets::IsValidPath("Items/Weapons/Club"));
}
