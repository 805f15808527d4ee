/*
 * Checks that reading a file by path yields text only for a regular file within a size cap, and
 * otherwise a status that gives the reason. The fixture clears its folder both before and after a
 * test, so leftovers from a run that broke off do no harm.
 */
#include "engine/core/RegularFile.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

class RegularFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("scrapdays-regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  engine::FileText Read(const std::string& name, size_t cap = 64, bool follow = true) {
    return engine::ReadRegularFile(AT_FDCWD, (dir / name).string(), cap, follow);
  }
  fs::path dir;
};
} // namespace

TEST_F(RegularFileTest, OnlyARegularFileWithinTheCapIsRead) {
  std::ofstream(dir / "ok.json") << "{\"a\": 1}";
  // One byte over the cap of 64 is refused, while the next file, exactly 64 bytes long, is still
  // read.
  std::ofstream(dir / "big.json") << std::string(65, 'x');
  std::ofstream(dir / "exact.json") << std::string(64, 'x');
  // A plain blocking open of a pipe without a writer would hang, so the reader must not wait on
  // it.
  ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0644), 0);
  // This link leads to a device that never ends: following links must not let the target skip the
  // check.
  fs::create_symlink("/dev/zero", dir / "zero.json");
  fs::create_symlink(dir / "ok.json", dir / "link.json");
  using S = engine::FileText::Status;
  const struct {
    const char* name;
    bool follow;
    S status;
  } cases[] = {
      {"ok.json", true, S::Ok},
      {"exact.json", true, S::Ok},
      {"big.json", true, S::TooLarge},
      {"fifo.json", true, S::NotRegular},
      {"zero.json", true, S::NotRegular},
      {"link.json", true, S::Ok},
      {"link.json", false, S::NotRegular},
      {"missing.json", true, S::Missing},
      {"ok.json/x", true, S::Missing},
  };
  for (const auto& c : cases) EXPECT_EQ(Read(c.name, 64, c.follow).status, c.status) << c.name << " " << c.follow;
  EXPECT_EQ(Read("ok.json").text, "{\"a\": 1}");
  EXPECT_EQ(Read("big.json").Reason(64), "larger than 64 bytes");
}
