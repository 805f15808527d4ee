/*
 * Turns JSON into a list of weighted tables and rolls them. Reading descends from the multi-table
 * to its tables and their entries, and each helper's result tells its caller whether to keep what
 * was read. In a roll, one draw selects the tables that take part; each of those then makes its
 * own weighted draw and, if that yields an entry, a quantity draw.
 */
#include "game/Items/Loot/LootMultiTable.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"

#include <stdexcept>

namespace game {

namespace {
using engine::FieldRead;
using engine::FieldReader;
using json = nlohmann::json;

// A missing key counts as success, so optional fields pass without a warning.
bool ReadInt(const json& e, const char* key, int& out, const std::string& where) {
  if (FieldReader::Read(e, key, out) != FieldRead::Bad) return true;
  Log::Warning("{0}: '{1}' is not a whole number; {2} is used.", where, key, out);
  return false;
}

bool ReadEntry(const json& e, const std::string& where, LootableItemSurvival& out) {
  // The template name is the one required field: missing, of the wrong type or empty, it drops the
  // entry.
  if (FieldReader::Read(e, "Loot", out.Loot) != FieldRead::Ok || out.Loot.empty()) {
    Log::Warning("{0}: names no pick-up template ('Loot'); skipped.", where);
    return false;
  }
  FieldReader::Read(e, "Weight", out.Weight);
  if (out.Weight < 0) {
    Log::Warning("{0}: negative weight; it is never drawn.", where);
    out.Weight = 0;
  }
  ReadInt(e, "MinQuantity", out.MinQuantity, where);
  ReadInt(e, "MaxQuantity", out.MaxQuantity, where);
  if (out.MinQuantity < 0) {
    Log::Warning("{0}: MinQuantity {1} is negative; 0 is used.", where, out.MinQuantity);
    out.MinQuantity = 0;
  }
  // Compared after the minimum is corrected: -3 and -1 become 0 and -1, which warns here too. The
  // maximum is left as it is, because RandomQuantity copes with it.
  if (out.MaxQuantity < out.MinQuantity)
    Log::Warning("{0}: MaxQuantity {1} is below MinQuantity {2}; every result gets {2}.", where, out.MaxQuantity,
                 out.MinQuantity);
  return true;
}

bool ReadTable(const json& t, const std::string& where, LootMultiTable::LootTableProbability& out) {
  if (!t.is_object()) {
    Log::Warning("{0}: is not an object; skipped.", where);
    return false;
  }
  ReadInt(t, "DropChance", out.DropChance, where);
  const json* table = FieldReader::Member(t, "LootTable");
  const json* entries = table ? FieldReader::Member(*table, "Entries") : nullptr;
  if (!entries || !entries->is_array()) {
    // The table is still kept, with an empty entry list.
    Log::Warning("{0}: has no 'LootTable' with an 'Entries' list; it never yields anything.", where);
    return true;
  }
  for (size_t i = 0; i < entries->size(); ++i) {
    LootableItemSurvival e;
    if (ReadEntry((*entries)[i], where + ", entry " + std::to_string(i), e)) out.LootTable.Entries.push_back(e);
  }
  return true;
}
} // namespace

std::optional<std::vector<LootTableResultLoot>> LootMultiTable::GetLoots() const {
  if (Tables.empty()) return std::nullopt;
  // With a draw of 45, tables of 100 and 60 percent take part and one of 20 percent is passed
  // over.
  const float r = Rng::Main().Range(0.0f, 100.0f);
  std::vector<LootTableResultLoot> results;
  results.reserve(Tables.size());
  for (const LootTableProbability& t : Tables) {
    if (r > static_cast<float>(t.DropChance)) continue;
    // A table whose draw gives null adds nothing, so the results can be fewer than the tables
    // taking part.
    if (const LootableItemSurvival* e = t.LootTable.Draw()) results.emplace_back(e->Loot, RandomQuantity(*e));
  }
  return results;
}

int LootMultiTable::RandomQuantity(const LootableItemSurvival& loot) const {
  // The integer draw already gives its lower end when the upper one is not above it.
  return Rng::Main().Range(loot.MinQuantity, loot.MaxQuantity);
}

bool LootMultiTable::Read(const json& j, const std::string& context, LootMultiTable& out, std::string& error) {
  if (!j.is_object()) {
    error = "a loot multi-table must be an object";
    return false;
  }
  // Cleared before the checks below, so a reused object never keeps old tables, even when "Tables"
  // turns out not to be a list. Without that key the result is a valid multi-table that has no
  // tables.
  out.Tables.clear();
  if (!j.contains("Tables")) return true;
  if (!j["Tables"].is_array()) {
    error = "'Tables' must be a list";
    return false;
  }
  const json& tables = j["Tables"];
  for (size_t i = 0; i < tables.size(); ++i) {
    LootTableProbability t;
    if (ReadTable(tables[i], context + ", table " + std::to_string(i), t)) out.Tables.push_back(std::move(t));
  }
  return true;
}

void from_json(const json& j, LootMultiTable& table) {
  std::string error;
  // The JSON library's conversion hook has no error result, so a failed read has to leave by
  // exception.
  if (!LootMultiTable::Read(j, "Loot multi-table", table, error)) throw std::invalid_argument(error);
}

} // namespace game
