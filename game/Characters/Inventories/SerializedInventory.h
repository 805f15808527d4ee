#pragma once
#include "game/Characters/Inventories/SerializedResources.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The inventory as written to "<object name>.inventory". Lists absent from the file are absent
/// here; a null id in a list stays a null entry.
struct SerializedInventory {
  /// Always "Inventory"; never read.
  std::string InventoryName = "Inventory";
  int32_t CurrentBottleCaps = 0;
  std::optional<std::vector<game::SerializedResources>> SerializedResources;
  std::optional<std::vector<std::optional<std::string>>> EquippedWeaponIds;
  std::optional<std::vector<std::optional<std::string>>> AmmoIds;
  /// Same order as AmmoIds.
  std::optional<std::vector<int32_t>> AmmoQuantity;

  nlohmann::json ToJson() const;
  /// Reads a record field by field: a field of the wrong type or out of range (negative amounts,
  /// numbers beyond 32 bits) is logged with `file` and takes its default; the rest still loads.
  static SerializedInventory FromJson(const nlohmann::json& j, const std::string& file);

  bool operator==(const SerializedInventory&) const = default;
};

} // namespace game
