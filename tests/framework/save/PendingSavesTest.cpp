#include "framework/save/PendingSaves.h"

#include <gtest/gtest.h>
#include <vector>

using namespace framework;

// A waiting save whose write brings on another one (caps credited at once save the inventory
// again): one flush writes both, each once, and leaves nothing waiting.
TEST(PendingSavesTest, AFlushAlsoWritesTheSavesItsWritesBringOn) {
  std::vector<int> writes;
  int second = 0;
  int first = 0;
  first = PendingSaves::Add([&] {
    writes.push_back(1);
    PendingSaves::Remove(first);
    second = PendingSaves::Add([&] {
      writes.push_back(2);
      PendingSaves::Remove(second);
    });
  });
  EXPECT_EQ(PendingSaves::FlushAll(), 2);
  EXPECT_EQ(writes, (std::vector<int>{1, 2}));
  EXPECT_EQ(PendingSaves::Count(), 0u);
  EXPECT_EQ(PendingSaves::FlushAll(), 0);
}

// An entry that stays listed after its write is not written again by the same flush.
TEST(PendingSavesTest, AnEntryIsWrittenOncePerFlush) {
  int writes = 0;
  const int id = PendingSaves::Add([&] { ++writes; });
  EXPECT_EQ(PendingSaves::FlushAll(), 1);
  EXPECT_EQ(writes, 1);
  PendingSaves::Remove(id);
}
