#include "framework/loot/WeightedTableAsset.h"

#include "engine/core/Log.h"

namespace framework {

namespace {
using json = nlohmann::json;

bool ReadEntry(const json& e, const std::string& context, size_t index, WeightedEntry<std::string>& out) {
  if (!e.is_object() || !e.contains("Loot") || !e["Loot"].is_string() || e["Loot"].get<std::string>().empty()) {
    Log::Warning("{0}: entry {1} names no template ('Loot'); skipped.", context, index);
    return false;
  }
  out.Loot = e["Loot"].get<std::string>();
  if (e.contains("Weight")) {
    if (e["Weight"].is_number())
      out.Weight = e["Weight"].get<float>();
    else
      Log::Warning("{0}: entry {1} has a weight that is not a number; 1 is used.", context, index);
  }
  if (out.Weight < 0) {
    Log::Warning("{0}: entry {1} has a negative weight; it is never drawn.", context, index);
    out.Weight = 0;
  }
  return true;
}
} // namespace

bool WeightedTableAsset::Read(const json& j, const std::string& context, WeightedTable<std::string>& out,
                              std::string& error) {
  const json* entries = j.is_array() ? &j : nullptr;
  if (j.is_object() && j.contains("Entries")) entries = &j["Entries"];
  if (!entries || !entries->is_array()) {
    error = "a weighted table needs an 'Entries' list";
    return false;
  }
  out.Entries.clear();
  for (size_t i = 0; i < entries->size(); ++i) {
    WeightedEntry<std::string> e;
    if (ReadEntry((*entries)[i], context, i, e)) out.Entries.push_back(std::move(e));
  }
  return true;
}

bool WeightedTableAsset::FromAsset(const json& j, const std::string& name, WeightedTableAsset& out,
                                   std::string& error) {
  return Read(j, "Weighted table '" + name + "'", out.Table, error);
}

} // namespace framework
