/*
 * Lays out a mock install prefix and a separate source asset folder under the test's data
 * directory, then checks which of them FindShippedFiles reports for different mixes of installed
 * parts. Folders are created for real because the choice depends on what exists on disk. The last
 * test goes through RunFromArgs instead, to show that a missing folder stops the whole run.
 */
#include "app/ShippedFiles.h"
#include "app/RunFromArgs.h"
#include "support/TestWorld.h"

#include <fstream>

using namespace engine;
using namespace app;
namespace fs = std::filesystem;

namespace {
// A prefix laid out as an install leaves it: bin/ beside share/scrapdays/{assets,fonts}.
class ShippedFilesTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    prefix = dataDir / "prefix";
    source = dataDir / "source" / "assets";
    fs::create_directories(prefix / "bin");
    fs::create_directories(source);
  }
  // Only adds folders and never removes any, so a test that needs a smaller layout must delete
  // share first. The font file holds one byte, enough for checks that compare only its path.
  void Install(bool assets, bool font) {
    if (assets) fs::create_directories(prefix / "share" / "scrapdays" / "assets");
    if (font) {
      fs::create_directories(prefix / "share" / "scrapdays" / "fonts");
      std::ofstream(prefix / "share" / "scrapdays" / "fonts" / "DejaVuSans.ttf") << "x";
    }
  }
  fs::path Bin() const { return prefix / "bin"; }
  fs::path prefix;
  fs::path source;
};
} // namespace

TEST_F(ShippedFilesTest, AssetsComeFromTheFirstPlaceThatHasThem) {
  enum From { Source, Installed };
  struct Case {
    const char* name;
    bool installedAssets;
    bool installedFont;
    bool askForSource;
    From expected;
  };
  const Case cases[] = {
      {"asked for beats installed", true, true, true, Source},
      {"installed beats source tree", true, true, false, Installed},
      {"nothing installed: source tree", false, false, false, Source},
      {"font alone installed", false, true, false, Source},
      {"assets without font", true, false, false, Installed},
  };
  const fs::path share = prefix / "share" / "scrapdays";
  for (const Case& c : cases) {
    // The cases share one prefix. Without this, the assets folder of the first case would still be
    // there for "nothing installed".
    fs::remove_all(prefix / "share");
    Install(c.installedAssets, c.installedFont);
    ShippedFiles got = FindShippedFiles(c.askForSource ? source.string() : "", Bin(), source);
    EXPECT_TRUE(got.error.empty()) << c.name << ": " << got.error;
    const fs::path expected = c.expected == Installed ? share / "assets" : source;
    EXPECT_EQ(fs::weakly_canonical(got.assets), fs::weakly_canonical(expected)) << c.name;
    // The font is found independently of the assets: "font alone installed" expects source assets
    // together with the installed font.
    if (c.installedFont)
      EXPECT_EQ(fs::weakly_canonical(got.font), fs::weakly_canonical(share / "fonts" / "DejaVuSans.ttf")) << c.name;
    else
      EXPECT_TRUE(got.font.empty()) << c.name << ": " << got.font;
  }
}

TEST_F(ShippedFilesTest, AnAssetsFolderAskedForThatIsMissingIsAnError) {
  // A complete install is present, so the error shows that a missing folder is not quietly
  // replaced by it.
  Install(true, true);
  const fs::path missing = dataDir / "nowhere";
  ShippedFiles got = FindShippedFiles(missing.string(), Bin(), source);
  EXPECT_NE(got.error.find(missing.string()), std::string::npos) << got.error;
}

TEST_F(ShippedFilesTest, WithoutAnExecutableFolderTheSourceTreeIsUsed) {
  ShippedFiles got = FindShippedFiles("", fs::path(), source);
  EXPECT_EQ(got.assets, source);
  EXPECT_TRUE(got.font.empty());
}

TEST_F(ShippedFilesTest, TheGameRefusesToStartOnAMissingAssetsFolder) {
  EXPECT_EQ(RunFromArgs({"--headless", "--seconds", "1", "--data-dir", (dataDir / "run").string(), "--assets",
                         (dataDir / "nowhere").string()}),
            1);
  // The return value 1 does not say why the run stopped; the log line ties it to the folder.
  EXPECT_TRUE(log->Contains("does not exist"));
}
