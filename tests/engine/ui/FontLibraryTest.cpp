/*
 * Checks that the font path leads to a regular file in the assets' fonts folder with a licence
 * file beside it, and that size 20 opens and can measure text.
 */
#include "engine/ui/FontLibrary.h"

#include "engine/assets/Assets.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace engine;

TEST(FontLibraryTest, TheFontComesFromTheAssetsFolderWithItsLicenceBesideIt) {
  FontLibrary::SetPath("");
  const std::filesystem::path font = FontLibrary::Path();
  EXPECT_EQ(font.parent_path(), Assets::Root() / "fonts");
  EXPECT_TRUE(std::filesystem::is_regular_file(font));
  EXPECT_TRUE(std::filesystem::is_regular_file(Assets::Root() / "fonts" / "DejaVuSans-LICENSE.txt"));
  ASSERT_NE(FontLibrary::At(20), nullptr);
  EXPECT_GT(FontLibrary::Width("100", 20), 0);
  FontLibrary::CloseAll();
}
