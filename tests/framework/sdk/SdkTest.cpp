#include "framework/sdk/FileAnalyticsSink.h"
#include "framework/sdk/LocalSocialService.h"
#include "framework/sdk/UrlOpener.h"
#include "support/TestWorld.h"

#include <fstream>
#include <sys/stat.h>

using namespace engine;
using namespace framework;

namespace {
using SdkTest = TestWorld;

// A file that cannot be opened gives an empty list, so a missing file shows up as a failed size
// check.
std::vector<std::string> Lines(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}
} // namespace

TEST_F(SdkTest, FileSinkAppendsOneOrderedJsonLinePerEventAndFlushesOnRequest) {
  auto sink = FileAnalyticsSink::InDataDir();
  EXPECT_EQ(sink->Path(), dataDir / "analytics.jsonl");
  sink->Report("player_refill", {{"day", 2}, {"kills_count", 5}, {"on_death", false}, {"name", std::string("a\"b")}});
  sink->Report("tutorial", {{"step_name", std::string("stage_1")}});
  sink->Flush();
  auto lines = Lines(sink->Path());
  ASSERT_EQ(lines.size(), 2u);
  // on_death stands before name, so the keys keep the order in which they were passed and are not
  // sorted. The quote inside the name has to come out escaped.
  EXPECT_EQ(lines[0], R"({"event":"player_refill","params":{"day":2,"kills_count":5,"on_death":false,"name":"a\"b"}})");
  EXPECT_EQ(lines[1], R"({"event":"tutorial","params":{"step_name":"stage_1"}})");

  // A second run appends.
  sink.reset();
  // Two lines are there already and one is added. Opening with truncation would leave 1 instead of
  // 3.
  FileAnalyticsSink again(dataDir / "analytics.jsonl");
  again.Report("player_death", {{"day", 3}});
  again.Flush();
  EXPECT_EQ(Lines(dataDir / "analytics.jsonl").size(), 3u);
}

TEST_F(SdkTest, AnUnwritableAnalyticsFileIsOneErrorAndNoStall) {
  std::filesystem::create_directories(dataDir / "blocked");
  FileAnalyticsSink sink(dataDir / "blocked"); // a folder, not a file
  sink.Report("a", {});
  sink.Report("b", {});
  sink.Flush();
  // Two reports and a flush all meet the same unusable path, yet they add up to one error.
  EXPECT_EQ(log->Count(LogLevel::Error, "Analytics"), 1);
}

// A killed run keeps what it sent: each line is in the file as soon as the event is reported.
// A FIFO in the file's place would hold the game until someone reads it; it is refused instead.
TEST_F(SdkTest, EachEventIsOnDiskAtOnceAndAPipeInsteadOfTheFileIsRefused) {
  FileAnalyticsSink sink(dataDir / "analytics.jsonl");
  sink.Report("player_death", {{"day", 3}});
  // Read while the sink is still open and with no Flush call, so the line must have left the
  // sink's own buffer during Report.
  EXPECT_EQ(Lines(dataDir / "analytics.jsonl"),
            std::vector<std::string>{R"({"event":"player_death","params":{"day":3}})"});

  // Opening a FIFO for writing normally blocks until a reader appears, and this test never opens
  // one.
  ASSERT_EQ(::mkfifo((dataDir / "pipe.jsonl").c_str(), 0644), 0);
  FileAnalyticsSink piped(dataDir / "pipe.jsonl");
  piped.Report("a", {});
  piped.Report("b", {});
  EXPECT_EQ(log->Count(LogLevel::Error, "not a regular file"), 1);
}

TEST_F(SdkTest, LocalSocialServiceFailsWhenToldAndKeepsTheFirstHideCallback) {
  LocalSocialService s;
  int done = 0, shown = 0;
  s.SetInitSucceeds(false);
  // A failed start still calls the completion callback, so a caller waiting for it can go on.
  s.Initialize([&] { ++done; }, [&](bool) { ++shown; });
  EXPECT_FALSE(s.IsInitialized());
  EXPECT_EQ(done, 1);
  s.SetInitSucceeds(true);
  // Passes no second callback, so the one from the failed first call is what ShowGame must still
  // reach below.
  s.Initialize([&] { ++done; }, nullptr);
  EXPECT_TRUE(s.IsInitialized());
  s.ShowGame(false);
  EXPECT_EQ(shown, 1);
}

TEST_F(SdkTest, UrlOpenerChecksAddresses) {
  struct Case {
    const char* url;
    bool https;
  };
  // The scheme has to be lower case, a host must follow it even when there is a path, and spaces
  // are not allowed.
  for (Case c : {Case{"https://a.example/p?q=1", true}, Case{"http://a.example", false}, Case{"https://", false},
                 Case{"https:///path", false}, Case{"HTTPS://a.example", false}, Case{"https://a b", false},
                 Case{"market://details?id=x", false}})
    EXPECT_EQ(UrlOpener::IsHttps(c.url), c.https) << c.url;

  UrlOpener::Reset();
  // Opening is wider than the https check: a store address passes, while a line break or an empty
  // string is refused and stays out of the Opened list.
  EXPECT_TRUE(UrlOpener::Open("market://details?id=com.example"));
  EXPECT_FALSE(UrlOpener::Open("https://a.example/\nx"));
  EXPECT_FALSE(UrlOpener::Open(""));
  EXPECT_EQ(UrlOpener::Opened(), std::vector<std::string>{"market://details?id=com.example"});

  std::string handed;
  // The lambda refers to the local string, so it must not be called after this test has ended.
  UrlOpener::SetHandler([&](const std::string& u) {
    handed = u;
    return true;
  });
  EXPECT_TRUE(UrlOpener::Open("https://a.example"));
  EXPECT_EQ(handed, "https://a.example");
  // Still the one store address: what a handler takes over is not added to the list.
  EXPECT_EQ(UrlOpener::Opened().size(), 1u);
  UrlOpener::Reset();
}
