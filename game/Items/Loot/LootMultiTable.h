#pragma once
#include "game/Items/Loot/LootTable.h"
#include "game/Items/Loot/LootTableResultLoot.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Several weighted tables, each taking part in a roll by its own chance. One draw decides for
/// every table, so the chances nest: a 20 % table only ever comes with the 60 % one beside it.
///   { "Tables": [ { "DropChance": 100, "LootTable": { "Entries": [ { "Loot": "ScrapPickup",
///       "Weight": 3, "MinQuantity": 1, "MaxQuantity": 3 } ] } } ] }
class LootMultiTable {
public:
  struct LootTableProbability {
    /// The weighted table.
    game::LootTable LootTable;
    /// Percent; the table takes part in a roll when the roll's draw in [0, 100] is at most this.
    int DropChance = 100;
  };

  /// In order; the results follow it.
  std::vector<LootTableProbability> Tables;

  virtual ~LootMultiTable() = default;

  /// One result per taking-part table whose weighted draw yields an entry, in table order
  /// (possibly empty); none when there are no tables at all.
  virtual std::optional<std::vector<LootTableResultLoot>> GetLoots() const;
  /// From MinQuantity (inclusive) to MaxQuantity (exclusive); MinQuantity when the bound is not above it.
  int RandomQuantity(const LootableItemSurvival& loot) const;

  /// Reads a multi-table. Bad entries are logged under `context` and skipped or corrected; only a
  /// value that is not a multi-table fails, with the reason in `error`.
  static bool Read(const nlohmann::json& j, const std::string& context, LootMultiTable& out, std::string& error);
};

/// For configured fields: throws on a value that is not a multi-table (the scene builder logs it).
void from_json(const nlohmann::json& j, LootMultiTable& table);

} // namespace game
