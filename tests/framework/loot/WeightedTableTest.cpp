/*
 * Checks weighted drawing and the reading of tables from JSON. Draw picks an entry with a chance
 * equal to its share of the positive weights, and returns null when there are none. The reader
 * repairs or drops bad entries with a warning each, and fails as a whole when the entry list is
 * missing.
 */
#include "framework/loot/WeightedTable.h"

#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "framework/loot/WeightedTableAsset.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

using namespace engine;
using namespace framework;

namespace {
WeightedTable<std::string> Table(std::initializer_list<std::pair<const char*, float>> entries) {
  WeightedTable<std::string> t;
  // Weights go in unchanged, so Draw itself meets the zero and negative ones.
  for (auto& [id, w] : entries) t.Entries.push_back({id, w});
  return t;
}
} // namespace

TEST(WeightedTable, DrawsNothingFromAnEmptyOrWeightlessTable) {
  Rng rng(7);
  EXPECT_EQ(Table({}).Draw(rng), nullptr);
  EXPECT_EQ(Table({{"a", 0}, {"b", -2}}).Draw(rng), nullptr);
}

TEST(WeightedTable, DrawsInProportionToWeightAndNeverAZeroWeight) {
  Rng rng(42);
  // The positive weights add up to 4, giving shares of 1/4 and 3/4; counting the -5 would make the
  // total negative.
  auto t = Table({{"zero", 0}, {"one", 1}, {"three", 3}, {"negative", -5}});
  std::map<std::string, int> counts;
  const int n = 40000;
  for (int i = 0; i < n; ++i) ++counts[t.Draw(rng)->Loot];
  EXPECT_EQ(counts.count("zero"), 0u);
  EXPECT_EQ(counts.count("negative"), 0u);
  EXPECT_NEAR(counts["one"] / double(n), 0.25, 0.01);
  EXPECT_NEAR(counts["three"] / double(n), 0.75, 0.01);
}

TEST(WeightedTable, ASingleDrawableEntryIsAlwaysDrawn) {
  Rng rng(3);
  auto t = Table({{"none", 0}, {"only", 0.001f}});
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(t.Draw(rng)->Loot, "only");
}

TEST(WeightedTableAsset, SkipsEntriesWithoutATemplateAndClampsNegativeWeights) {
  Log::SetConsoleEnabled(false);
  LogCapture log;
  WeightedTable<std::string> t;
  std::string error;
  auto j = nlohmann::json::parse(R"({"Entries": [
    {"Loot": "A", "Weight": 2}, {"Weight": 1}, {"Loot": "", "Weight": 1}, {"Loot": "B", "Weight": -1},
    {"Loot": "C", "Weight": "heavy"}, 5]})");
  ASSERT_TRUE(WeightedTableAsset::Read(j, "Table 'T'", t, error));
  // A, B and C remain: B's -1 becomes 0 and C's unreadable weight becomes 1. The second, third and
  // last entries are dropped, which makes five warnings in all.
  ASSERT_EQ(t.Entries.size(), 3u);
  EXPECT_EQ(t.Entries[0].Weight, 2);
  EXPECT_EQ(t.Entries[1].Loot, "B");
  EXPECT_EQ(t.Entries[1].Weight, 0);
  EXPECT_EQ(t.Entries[2].Weight, 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Table 'T'"), 5);
  EXPECT_FALSE(WeightedTableAsset::Read(nlohmann::json{{"Rows", 1}}, "Table 'T'", t, error));
  EXPECT_FALSE(error.empty());
  Log::SetConsoleEnabled(true);
}
