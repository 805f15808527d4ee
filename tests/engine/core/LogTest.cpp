#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <thread>

using namespace engine;

// A value read from a file goes into a line as it is; the line itself must stay one line.
TEST(LogTest, ControlCharactersInAnyValueAreEscapedSoNoLineCanBeForged) {
  LogCapture capture;
  Log::Error("unknown step \"{0}\"", "jump\n[info] forged line");
  Log::Warning("{0}", std::string("a\rb\tc\x1b[31md\x7f") + '\0' + "e");
  Log::Info("plain text stays as it is: \"ok\" \\n");
  ASSERT_EQ(capture.lines.size(), 3u);
  EXPECT_EQ(capture.lines[0].text, "unknown step \"jump\\n[info] forged line\"");
  EXPECT_EQ(capture.lines[1].text, "a\\rb\\tc\\x1b[31md\\x7f\\x00e");
  EXPECT_EQ(capture.lines[2].text, "plain text stays as it is: \"ok\" \\n");
}

// Another thread may log while the main thread does: every line arrives whole.
TEST(LogTest, LinesFromTwoThreadsAllReachTheSinks) {
  Log::SetConsoleEnabled(false);
  LogCapture capture;
  constexpr int PerThread = 20000;
  auto write = [](const char* who) {
    for (int i = 0; i < PerThread; ++i) Log::Info("{0} {1}", who, i);
  };
  std::thread other(write, "ui");
  write("main");
  other.join();
  Log::SetConsoleEnabled(true);
  ASSERT_EQ(capture.lines.size(), 2u * PerThread);
  EXPECT_EQ(capture.Count(LogLevel::Info, "ui "), PerThread);
  EXPECT_EQ(capture.Count(LogLevel::Info, "main "), PerThread);
}
