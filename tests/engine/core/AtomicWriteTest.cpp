/*
 * Checks that WriteFileAtomically either replaces a file whole or leaves the old content in place,
 * and that its result names the step that failed. The tests hand it a descriptor of a scratch
 * folder, then read that folder back by path.
 */
#include "engine/core/AtomicWrite.h"

#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class AtomicWriteTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder.
    dir = fs::temp_directory_path() / ("scrapdays-atomic-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
  }
  void TearDown() override {
    ::close(fd);
    fs::remove_all(dir);
  }
  std::string Text(const std::string& name) const {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Hidden names count too, so a temporary left beside the target makes this 2.
  size_t Entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), {})); }
  fs::path dir;
  int fd = -1;
};
} // namespace

TEST_F(AtomicWriteTest, ReplacesTheFileWholeAndLeavesNoTemporary) {
  // 14 bytes against the 3 of "new": writing over them without truncating would leave a tail.
  std::ofstream(dir / "save.json") << "old and longer";
  const engine::AtomicWriteResult r = engine::WriteFileAtomically(fd, "save.json", "new", ".", ".tmp");
  ASSERT_TRUE(r.Ok()) << r.step;
  EXPECT_TRUE(r.known);
  EXPECT_EQ(r.written.st_size, 3);
  EXPECT_EQ(Text("save.json"), "new");
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(AtomicWriteTest, AFailedRenameKeepsWhatWasThereAndRemovesTheTemporary) {
  // A folder in the way (not empty) cannot be renamed over.
  fs::create_directories(dir / "save.json");
  std::ofstream(dir / "save.json" / "inside") << "kept";
  const engine::AtomicWriteResult r = engine::WriteFileAtomically(fd, "save.json", "new", "", ".tmp");
  ASSERT_FALSE(r.Ok());
  EXPECT_STREQ(r.step, "rename");
  EXPECT_NE(r.error, 0);
  EXPECT_FALSE(r.known);
  EXPECT_EQ(Text("save.json/inside"), "kept");
  EXPECT_EQ(Entries(), 1u) << "the temporary file is gone";
}

TEST_F(AtomicWriteTest, AFolderThatCannotTakeFilesIsReportedAtTheTemporary) {
  // -1 is never an open descriptor, so the write fails before there is anything to rename.
  const engine::AtomicWriteResult r = engine::WriteFileAtomically(-1, "save.json", "new", "", ".tmp");
  ASSERT_FALSE(r.Ok());
  EXPECT_STREQ(r.step, "no temporary file");
  EXPECT_EQ(r.error, EBADF);
}
