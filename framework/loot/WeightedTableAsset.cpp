/*
 * Builds a weighted table of template ids from JSON. FromAsset labels the log messages with the
 * asset's name and hands over to Read, which checks the overall form and passes each element to
 * ReadEntry. An entry without a template costs only itself, while a wrong overall form fails the
 * read.
 */
#include "framework/loot/WeightedTableAsset.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"

namespace framework {

namespace {
using engine::FieldRead;
using engine::FieldReader;
using json = nlohmann::json;

bool ReadEntry(const json& e, const std::string& context, size_t index, WeightedEntry<std::string>& out) {
  if (FieldReader::Read(e, "Loot", out.Loot) != FieldRead::Ok || out.Loot.empty()) {
    Log::Warning("{0}: entry {1} names no template ('Loot'); skipped.", context, index);
    return false;
  }
  if (FieldReader::Read(e, "Weight", out.Weight) == FieldRead::Bad)
    Log::Warning("{0}: entry {1} has a weight that is not a number; 1 is used.", context, index);
  // Clamped rather than dropped: the entry stays in the table at weight 0, which draws skip.
  if (out.Weight < 0) {
    Log::Warning("{0}: entry {1} has a negative weight; it is never drawn.", context, index);
    out.Weight = 0;
  }
  return true;
}
} // namespace

bool WeightedTableAsset::Read(const json& j, const std::string& context, WeightedTable<std::string>& out,
                              std::string& error) {
  const json* entries = j.is_array() ? &j : FieldReader::Member(j, "Entries");
  if (!entries || !entries->is_array()) {
    error = "a weighted table needs an 'Entries' list";
    return false;
  }
  // Cleared only once the list is known to be one, so a failed read leaves `out` as it was. An
  // empty list succeeds with an empty table.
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
