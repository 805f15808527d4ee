#pragma once
#include "framework/loot/WeightedTable.h"

#include <nlohmann/json.hpp>
#include <string>

namespace framework {

/// A weighted table of template ids kept as a data asset, so that many droppers share one table:
///   { "Entries": [ { "Loot": "samples/SamplePickup", "Weight": 2 }, ... ] }
class WeightedTableAsset {
public:
  /// The shared table.
  WeightedTable<std::string> Table;

  static bool FromAsset(const nlohmann::json& j, const std::string& name, WeightedTableAsset& out, std::string& error);

  /// Reads a table of template ids. Entries without a usable id or with a bad weight are logged
  /// under `context` and skipped or clamped; only a value that is not a table at all fails.
  static bool Read(const nlohmann::json& j, const std::string& context, WeightedTable<std::string>& out,
                   std::string& error);
};

} // namespace framework
