/*
 * Rolls loot tables built in code, parsed from JSON or loaded from the shipped assets, and checks
 * which entries come out and in what amounts. Random behaviour is tested by repetition: the set of
 * outcomes must match exactly, while frequencies get a tolerance. The tests also keep apart two
 * results that look alike, no value when there are no tables and an empty list when the tables
 * yield nothing. Reading is lenient with single bad entries, which are logged, but fails on an
 * unusable "Tables" value.
 */
#include "game/Items/Loot/LootMultiTable.h"

#include "engine/assets/Assets.h"
#include "engine/core/Rng.h"
#include "game/Items/Loot/LootTableScriptableObject.h"
#include "support/TestWorld.h"

#include <map>
#include <set>
#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using json = nlohmann::json;

LootableItemSurvival Entry(const std::string& id, float weight = 1, int min = 1, int max = 1) {
  LootableItemSurvival e;
  e.Loot = id;
  e.Weight = weight;
  e.MinQuantity = min;
  e.MaxQuantity = max;
  return e;
}

LootMultiTable::LootTableProbability Table(int chance, std::vector<LootableItemSurvival> entries) {
  LootMultiTable::LootTableProbability t;
  t.DropChance = chance;
  t.LootTable.Entries = std::move(entries);
  return t;
}

// Joins the ids in result order, so one string shows both which tables contributed and in what
// order.
std::string Ids(const std::vector<LootTableResultLoot>& results) {
  std::string s;
  for (auto& r : results) s += r.ItemPicker();
  return s;
}

using LootMultiTableTest = TestWorld;
} // namespace

TEST_F(LootMultiTableTest, OneDrawNestsTheChancesAndKeepsTableOrder) {
  LootMultiTable m;
  // One draw is compared with every chance, so a table drops whenever a rarer one does. B and D
  // share 60 and come together; C at 20 comes only with them. Separate draws would also produce
  // strings such as "AB" or "AC".
  m.Tables = {Table(100, {Entry("A")}), Table(60, {Entry("B")}), Table(20, {Entry("C")}), Table(60, {Entry("D")})};
  std::map<std::string, int> seen;
  const int rolls = 20000;
  for (int i = 0; i < rolls; ++i) ++seen[Ids(*m.GetLoots())];
  // Only these combinations can come out of one shared draw; in table order, one result per table.
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen["A"] + seen["ABD"] + seen["ABCD"], rolls);
  // The standard error over 20000 rolls is about 0.0035 here, so 0.015 leaves a margin of some
  // four deviations.
  EXPECT_NEAR((seen["ABD"] + seen["ABCD"]) / double(rolls), 0.60, 0.015);
  EXPECT_NEAR(seen["ABCD"] / double(rolls), 0.20, 0.015);
}

TEST_F(LootMultiTableTest, QuantitiesAreDrawnBelowTheUpperBound) {
  LootMultiTable m;
  std::set<int> q25, q11, q31;
  for (int i = 0; i < 2000; ++i) {
    // The upper bound is excluded: 2 to 5 gives 2, 3 or 4. With 2000 draws, missing one of them by
    // chance is practically impossible.
    q25.insert(m.RandomQuantity(Entry("A", 1, 2, 5)));
    q11.insert(m.RandomQuantity(Entry("A", 1, 1, 1)));
    q31.insert(m.RandomQuantity(Entry("A", 1, 3, 1)));
  }
  EXPECT_EQ(q25, (std::set<int>{2, 3, 4}));
  // Equal bounds leave an empty range, which falls back to the minimum instead of giving nothing.
  EXPECT_EQ(q11, (std::set<int>{1}));
  EXPECT_EQ(q31, (std::set<int>{3})); // MaxQuantity below MinQuantity: MinQuantity
}

TEST_F(LootMultiTableTest, NoTablesGiveNoneAndEmptyTablesGiveAnEmptyList) {
  LootMultiTable none;
  EXPECT_FALSE(none.GetLoots().has_value());

  LootMultiTable empty;
  // Two ways to yield nothing although the chance is 100: no entries at all, and a single entry
  // whose weight is 0.
  empty.Tables = {Table(100, {}), Table(100, {Entry("Z", 0)})};
  auto r = empty.GetLoots();
  ASSERT_TRUE(r.has_value());
  EXPECT_TRUE(r->empty());

  // A table that yields nothing is skipped; the others still contribute.
  LootMultiTable mixed;
  mixed.Tables = {Table(100, {}), Table(100, {Entry("B", 1, 4, 4)})};
  auto m = *mixed.GetLoots();
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].ItemPicker(), "B");
  EXPECT_EQ(m[0].Quantity(), 4);
}

TEST_F(LootMultiTableTest, ReadingKeepsGoodEntriesAndReportsBadOnes) {
  auto j = json::parse(R"({"Tables": [
    {"DropChance": 60, "LootTable": {"Entries": [
      {"Loot": "ScrapPickup", "Weight": 2, "MinQuantity": 2, "MaxQuantity": 5},
      {"Weight": 1},
      {"Loot": "FoodPickup", "MinQuantity": 3, "MaxQuantity": 1},
      {"Loot": "PharmaPickup", "MinQuantity": -2, "Weight": -1}]}},
    {"DropChance": "often"},
    7]})");
  LootMultiTable m;
  std::string error;
  ASSERT_TRUE(LootMultiTable::Read(j, "Loot table 'T'", m, error));
  // The bare 7 is dropped, whereas the table with an unreadable chance is kept.
  ASSERT_EQ(m.Tables.size(), 2u);
  const auto& entries = m.Tables[0].LootTable.Entries;
  // The entry without "Loot" is dropped, so the later ones move up: index 1 is FoodPickup and
  // index 2 is PharmaPickup.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(m.Tables[0].DropChance, 60);
  EXPECT_EQ(entries[0].Loot, "ScrapPickup");
  EXPECT_EQ(entries[0].Weight, 2);
  EXPECT_EQ(entries[0].MaxQuantity, 5);
  EXPECT_EQ(entries[1].Weight, 1); // default
  // Negative weight and quantity are raised to 0, and the entry stays.
  EXPECT_EQ(entries[2].Weight, 0);
  EXPECT_EQ(entries[2].MinQuantity, 0);
  EXPECT_EQ(m.Tables[1].DropChance, 100); // bad value: default kept
  EXPECT_TRUE(m.Tables[1].LootTable.Entries.empty());
  EXPECT_EQ(log->Count(LogLevel::Warning, "Loot table 'T'"), 7);
  EXPECT_TRUE(log->Contains("MaxQuantity 1 is below MinQuantity 3"));

  // A "Tables" that is not an array fails the whole read, unlike the bad elements above.
  EXPECT_FALSE(LootMultiTable::Read(json::parse(R"({"Tables": 3})"), "T", m, error));
  LootTableScriptableObject so;
  // The asset loader also refuses an empty array, so a loaded asset has at least one table to
  // roll.
  EXPECT_FALSE(LootTableScriptableObject::FromAsset(json::parse(R"({"Tables": []})"), "X", so, error));
}

TEST_F(LootMultiTableTest, ShippedTablesLoadCleanlyAndRollOnlyTheThreePickUps) {
  const std::set<std::string> pickups = {"ScrapPickup", "PharmaPickup", "FoodPickup"};
  for (const char* name : {"ZombieLoot", "StreetLoot", "SafeLoot"}) {
    const auto so = Assets::Load<LootTableScriptableObject>(std::string("Items/Loot/") + name);
    ASSERT_NE(so, nullptr) << name;
    ASSERT_FALSE(so->LootTable.Tables.empty()) << name;
    for (int i = 0; i < 500; ++i) {
      const auto results = so->GetLoots();
      // An empty list is acceptable, since chances may all miss; having no value is not.
      ASSERT_TRUE(results.has_value()) << name;
      for (auto& r : *results) {
        ASSERT_TRUE(pickups.count(r.ItemPicker())) << name << ": " << r.ItemPicker();
        ASSERT_GE(r.Quantity(), 1) << name;
      }
    }
  }
  // Counted after loading and rolling, so it covers messages from both.
  EXPECT_EQ(log->Count(LogLevel::Warning), 0);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}
