#pragma once
#include "game/Items/Loot/LootMultiTable.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// A multi-table kept as a data asset (assets/Items/Loot/<name>.json), shared by many objects:
///   { "LootTable": { "Tables": [ ... ] } }
class LootTableScriptableObject {
public:
  /// The shared multi-table.
  LootMultiTable LootTable;

  virtual ~LootTableScriptableObject() = default;

  /// The multi-table's roll.
  virtual std::optional<std::vector<LootTableResultLoot>> GetLoots() const { return LootTable.GetLoots(); }

  static bool FromAsset(const nlohmann::json& j, const std::string& name, LootTableScriptableObject& out,
                        std::string& error);
};

} // namespace game
