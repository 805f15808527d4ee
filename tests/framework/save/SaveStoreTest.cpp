/*
 * Checks how SaveStore writes, reads, deletes and sets aside JSON records in folders under the
 * fixture's data folder, and which asset ids and paths are accepted. The fixture is a plain
 * TestWorld: its dataDir is where files are planted and inspected behind the store's back, writes
 * lists the files the store wrote, and log holds the messages it gave. Most tests prepare the
 * folder by hand, call the store, then look at the disk directly, so a wrong file cannot hide
 * behind the store's own reading. The read-only switch outlives a single call, so the test that
 * sets it also resets it.
 */
#include "framework/save/SaveStore.h"

#include "engine/assets/Assets.h"
#include "support/TestWorld.h"

#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
using namespace framework;

using SaveStoreTest = TestWorld;

TEST_F(SaveStoreTest, RoundTripsAndLeavesNoTemporaryFile) {
  ASSERT_TRUE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 3}}));
  auto j = SaveStore::Load("Saves/", "A.playerData");
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["Day"], 3);
  for (auto& e : std::filesystem::directory_iterator(dataDir / "Saves"))
    EXPECT_EQ(e.path().filename(), "A.playerData") << "left behind: " << e.path();
  // One save reports one write, under the record's own name and not a temporary one.
  EXPECT_EQ(writes, (std::vector<std::string>{"Saves/A.playerData"}));
}

// A record saved again as it is on disk is not written again; anything that changed the file
// since (or the record) writes it anew.
TEST_F(SaveStoreTest, ASaveOfWhatIsOnDiskWritesOnlyWhenTheFileOrTheRecordChanged) {
  const auto path = dataDir / "Saves" / "C.playerData";
  // Each row makes one change between two saves: the change to run, the record saved second, and
  // whether that save has to reach the disk. The first field only names the row in failure
  // messages.
  const struct {
    const char* between;
    std::function<void()> change;
    nlohmann::json second;
    bool written;
  } cases[] = {
      {"nothing", [] {}, {{"Day", 1}}, false},
      {"a new record", [] {}, {{"Day", 2}}, true},
      {"the file deleted", [&] { std::filesystem::remove(path); }, {{"Day", 1}}, true},
      {"the file deleted by the store", [] { SaveStore::Delete("Saves/", "C.playerData"); }, {{"Day", 1}}, true},
      {"the file edited", [&] { std::ofstream(path) << "{\"Day\": 9}"; }, {{"Day", 1}}, true},
      {"the file moved aside", [] { SaveStore::KeepAsCorrupt("Saves/", "C.playerData"); }, {{"Day", 1}}, true},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(SaveStore::Save("Saves/", "C.playerData", {{"Day", 1}})) << c.between;
    c.change();
    // The first save and the change may have written too, or the first save may have been skipped
    // because the row before left the same record. Clearing here makes the count below that of the
    // second save alone.
    writes.clear();
    ASSERT_TRUE(SaveStore::Save("Saves/", "C.playerData", c.second)) << c.between;
    EXPECT_EQ(writes.size(), c.written ? 1u : 0u) << c.between;
    // Reading back shows that a skipped write left the right content. After the edit to Day 9, for
    // example, the file must hold Day 1 again, though the store had last saved that same record.
    const auto j = SaveStore::Load("Saves/", "C.playerData");
    ASSERT_TRUE(j) << c.between;
    EXPECT_EQ(*j, c.second) << c.between;
  }
}

TEST_F(SaveStoreTest, DamagedFileIsKeptAsCorruptAndReadsAsAbsent) {
  std::filesystem::create_directories(dataDir / "Saves");
  // The closing brace is missing, so the text does not parse. The folder is made by hand first
  // because a stream does not create it.
  std::ofstream(dataDir / "Saves" / "B.inventory") << "{\"_bottleCaps\": 1";
  EXPECT_FALSE(SaveStore::Load("Saves/", "B.inventory"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Saves" / "B.inventory.corrupt"));
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Saves" / "B.inventory"));
  EXPECT_EQ(log->Count(LogLevel::Error, "B.inventory"), 1);
}

TEST_F(SaveStoreTest, NamesThatLeaveTheFolderAreRefused) {
  // Separators of either kind, a parent step and an empty name are refused for reading as well as
  // for writing.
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
  // A path may hold slashes where an id may not, but a parent step inside it is still refused.
  EXPECT_FALSE(Assets::IsValidPath("Items/../secret"));
  EXPECT_TRUE(Assets::IsValidPath("Items/Weapons/Club"));
}

namespace {
namespace fs = std::filesystem;

// Reads the raw bytes without going through the store. A file that cannot be opened gives an empty
// string.
std::string ReadText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}
} // namespace

// None of these may block or be read: each loads as a new record, with one error line, and is
// moved aside so that the next save writes a regular file in its place.
TEST_F(SaveStoreTest, APipeADeviceLinkOrAnOversizedFileLoadsAsNewWithoutBlocking) {
  const fs::path saves = dataDir / "Saves";
  fs::create_directories(saves);
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo((saves / "Fifo.playerData").c_str(), 0644), 0);
  // The device never comes to an end, so reading it whole would not finish.
  fs::create_symlink("/dev/zero", saves / "Zero.playerData");
  std::ofstream(dataDir / "outside.json") << R"({"Day": 99})";
  // The link leads to valid JSON, so only the check on the kind of file can turn it down.
  fs::create_symlink(dataDir / "outside.json", saves / "Link.playerData");
  {
    // The record is well formed but 11 bytes over the limit: the padding alone fills MaxFileBytes.
    // The inner block closes the stream, so the whole file is on disk before it is loaded.
    std::ofstream big(saves / "Big.playerData", std::ios::binary);
    big << "{\"Pad\": \"" << std::string(SaveStore::MaxFileBytes, 'x') << "\"}";
  }
  const struct {
    const char* file;
    const char* reason;
  } cases[] = {{"Fifo.playerData", "not a regular file"},
               {"Zero.playerData", "not a regular file"},
               {"Link.playerData", "not a regular file"},
               {"Big.playerData", "larger than 4194304 bytes"}};
  for (const auto& c : cases) {
    log->Clear();
    EXPECT_FALSE(SaveStore::Load("Saves/", c.file)) << c.file;
    EXPECT_EQ(log->Count(LogLevel::Error), 1) << c.file;
    EXPECT_TRUE(log->Contains(c.reason)) << c.file << ": " << log->lines.back().text;
    // The status is taken of the entry itself, since a moved link should be found as a link
    // whatever it points to.
    EXPECT_TRUE(fs::exists(fs::symlink_status(saves / (std::string(c.file) + ".corrupt")))) << c.file;
    ASSERT_TRUE(SaveStore::Save("Saves/", c.file, {{"Day", 1}})) << c.file;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saves / c.file))) << c.file;
  }
  // The save under the link's name replaced the entry and left the file it pointed to alone.
  EXPECT_EQ(ReadText(dataDir / "outside.json"), R"({"Day": 99})");
}

TEST_F(SaveStoreTest, EveryDamagedCopyIsKeptUpToTheCap) {
  const fs::path saves = dataDir / "Saves";
  fs::create_directories(saves);
  // With a cap of 10 this makes 12 damaged files, numbered 0 to 11. The first goes to .corrupt and
  // the next nine to .corrupt.1 up to .corrupt.9; the last two share that final place, so 11
  // replaces 10.
  for (int i = 0; i < SaveStore::MaxCorruptCopies + 2; ++i) {
    std::ofstream(saves / "P.playerData") << "{damaged " << i;
    EXPECT_FALSE(SaveStore::Load("Saves/", "P.playerData"));
  }
  EXPECT_EQ(ReadText(saves / "P.playerData.corrupt"), "{damaged 0");
  EXPECT_EQ(ReadText(saves / "P.playerData.corrupt.1"), "{damaged 1");
  // Past the cap the newest takes the last place; the older ones stay as they were.
  EXPECT_EQ(ReadText(saves / "P.playerData.corrupt.8"), "{damaged 8");
  EXPECT_EQ(ReadText(saves / "P.playerData.corrupt.9"), "{damaged 11");
  EXPECT_FALSE(fs::exists(saves / "P.playerData.corrupt.10"));
}

// Links planted in the save folder (at the old fixed temporary name, as the save itself, as the
// folder) never lead a write or a read outside the data folder.
TEST_F(SaveStoreTest, PlantedLinksAreNeverFollowed) {
  const fs::path saves = dataDir / "Saves";
  fs::create_directories(saves);
  const fs::path victim = dataDir / "victim.txt";
  std::ofstream(victim) << "precious";
  fs::create_symlink(victim, saves / "A.playerData.tmp");
  fs::create_symlink(victim, saves / "A.playerData");
  // Both the temporary name and the record's own name are links to the victim here, so writing
  // through either would change its text.
  ASSERT_TRUE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 2}}));
  EXPECT_EQ(ReadText(victim), "precious");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(saves / "A.playerData")));
  EXPECT_EQ((*SaveStore::Load("Saves/", "A.playerData"))["Day"], 2);

  // A save folder that is itself a link is not written through.
  const fs::path elsewhere = dataDir / "elsewhere";
  fs::create_directories(elsewhere);
  fs::create_symlink(elsewhere, dataDir / "Linked");
  EXPECT_FALSE(SaveStore::Save("Linked/", "B.playerData", {{"Day", 3}}));
  EXPECT_TRUE(fs::is_empty(elsewhere));

  // Leftovers of killed writers (and the planted link) go once the folder is ours.
  SaveStore::RemoveLeftoverTemporaries("Saves/");
  // A plain exists() would follow the link and find the victim, which is still there; the link's
  // own status tells whether the link has gone.
  EXPECT_FALSE(fs::exists(fs::symlink_status(saves / "A.playerData.tmp")));
  EXPECT_EQ(ReadText(victim), "precious");
}

// Two processes saving the same record as fast as they can, a third reading it strictly: every
// read finds one whole record, never an empty file or two glued together.
TEST_F(SaveStoreTest, TwoWritersOfOneRecordNeverLeaveADamagedFile) {
  // Saved before the writers start, so that even the first read finds a whole record.
  ASSERT_TRUE(SaveStore::Save("Saves/", "Shared.playerData", {{"Writer", 0}, {"Pad", std::string(3000, 'p')}}));
  std::vector<pid_t> writers;
  for (int w = 1; w <= 2; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child does nothing but save and then leaves through _exit, so it never runs the rest of
    // the test or the fixture's teardown. The padding grows with each round, so every record
    // differs from that writer's last one, and mixed or cut-off writes would show as broken JSON.
    if (pid == 0) {
      bool ok = true;
      for (int i = 0; i < 400; ++i)
        ok = SaveStore::Save("Saves/", "Shared.playerData", {{"Writer", w}, {"Pad", std::string(3000 + i, 'p')}}) && ok;
      ::_exit(ok ? 0 : 1);
    }
    writers.push_back(pid);
  }
  int reads = 0, bad = 0;
  bool running = true;
  while (running) {
    const std::string text = ReadText(dataDir / "Saves" / "Shared.playerData");
    // Parsing without exceptions gives a discarded value for broken text, which is counted below
    // instead of ending the test.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("Writer")) ++bad;
    ++reads;
    running = false;
    // With WNOHANG waitpid returns 0 only while the child is still running; a finished one gives
    // its pid once and -1 after that. The loop ends when neither writer gives 0.
    for (pid_t pid : writers) running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
  }
  EXPECT_EQ(bad, 0) << "of " << reads << " reads";
  // Guards against a run in which the writers were done before the reader had really competed with
  // them.
  EXPECT_GT(reads, 10);
  for (auto& e : fs::directory_iterator(dataDir / "Saves"))
    EXPECT_EQ(e.path().extension(), ".playerData") << "left behind: " << e.path();
}

TEST_F(SaveStoreTest, AFailingSaveSaysWhyOnceUntilSavingWorksAgain) {
  // A regular file under the folder's name makes every save fail until it is removed.
  std::ofstream(dataDir / "Saves") << "a file where the folder should be";
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(SaveStore::Save("Saves/", "A.playerData", {{"Day", i}}));
  EXPECT_EQ(log->Count(LogLevel::Error, "Save failed"), 1);
  EXPECT_TRUE(log->Contains("Not a directory")) << log->lines.back().text;
  fs::remove(dataDir / "Saves");
  // The success makes the store ready to report again, so the next failure logs a second error
  // where the repeats above stayed silent.
  EXPECT_TRUE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 4}}));
  EXPECT_TRUE(log->Contains("Saving works again"));
  std::ofstream(dataDir / "Saves" / "Blocker") << "";
  // The successful save had created the folder again, so it goes with its contents before a file
  // can take its name.
  fs::remove_all(dataDir / "Saves");
  std::ofstream(dataDir / "Saves") << "again";
  EXPECT_FALSE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 5}}));
  EXPECT_EQ(log->Count(LogLevel::Error, "Save failed"), 2) << "a new failure after a success is said again";
}

TEST_F(SaveStoreTest, AReadOnlyStoreWritesNothingAndLeavesDamagedFilesWhereTheyAre) {
  fs::create_directories(dataDir / "Saves");
  std::ofstream(dataDir / "Saves" / "D.playerData") << "{damaged";
  // The switch belongs to the store as a whole and not to this test. It has to be off again before
  // the test ends, or saves in later tests of the same process would be refused.
  SaveStore::SetReadOnly(true);
  EXPECT_FALSE(SaveStore::Save("Saves/", "A.playerData", {{"Day", 1}}));
  // The damaged file still reads as absent, but it is not moved aside, as that would change the
  // disk too.
  EXPECT_FALSE(SaveStore::Load("Saves/", "D.playerData"));
  EXPECT_FALSE(SaveStore::Delete("Saves/", "D.playerData"));
  SaveStore::SetReadOnly(false);
  EXPECT_EQ(ReadText(dataDir / "Saves" / "D.playerData"), "{damaged");
  EXPECT_FALSE(fs::exists(dataDir / "Saves" / "A.playerData"));
  EXPECT_FALSE(fs::exists(dataDir / "Saves" / "D.playerData.corrupt"));
  EXPECT_TRUE(writes.empty());
}
