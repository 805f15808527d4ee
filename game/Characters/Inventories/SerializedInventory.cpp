/*
 * Converts the inventory record to JSON and back, tolerating damaged input on the way in. FromJson
 * passes each list to a Reader, which replaces or drops bad entries and reports them to a
 * FaultTally, so that one bad value doesn't cost the rest of the record. Lists are optional in
 * both directions: one that is absent stays absent, which the inventory treats differently from an
 * empty one.
 */
#include "game/Characters/Inventories/SerializedInventory.h"

#include "engine/assets/FieldReader.h"
#include "engine/core/Log.h"
#include "game/Base/FaultTally.h"

namespace game {

using engine::FieldRead;
using engine::FieldReader;
using nlohmann::json;

namespace {
// A missing id is written as null to hold its place, since ammunition ids and amounts belong
// together by position.
json Ids(const std::vector<std::optional<std::string>>& ids) {
  json out = json::array();
  for (auto& id : ids) out.push_back(id ? json(*id) : json(nullptr));
  return out;
}

struct Reader {
  const json& j;
  game::FaultTally& faults;

  // `kind` groups the entries of one list that fail the same way into one line.
  void Bad(std::string_view kind, const std::string& field, const char* what) const {
    faults.Add(kind, fmt::format("'{0}' {1}; it was left out", field, what));
  }
  // Null covers both a missing key and a value of the wrong type, but only the wrong type is
  // reported.
  const json* List(const char* key) const {
    const json* v = FieldReader::Member(j, key);
    if (v && !v->is_array()) {
      Bad(key, key, "is not a list");
      return nullptr;
    }
    return v;
  }
  // The range check comes first, so the 64-bit read can't overflow: 0 and 2147483647 pass, -1 and
  // 2147483648 don't.
  static bool Amount(const json& v) { return FieldReader::Fits<int32_t>(v) && v.get<int64_t>() >= 0; }

  std::optional<std::vector<std::optional<std::string>>> IdList(const char* key) const {
    const json* list = List(key);
    if (!list) return std::nullopt;
    std::vector<std::optional<std::string>> out;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& v = (*list)[i];
      if (v.is_string())
        out.emplace_back(v.get<std::string>());
      else {
        if (!v.is_null()) Bad(key, fmt::format("{0}[{1}]", key, i), "is not a text");
        // An unusable id still takes up its position, so the ids after it keep their own amounts.
        // A null is expected here, as Ids writes it, and isn't reported.
        out.emplace_back(std::nullopt);
      }
    }
    return out;
  }

  std::optional<std::vector<game::SerializedResources>> Resources() const {
    const json* list = List("SerializedResources");
    if (!list) return std::nullopt;
    std::vector<game::SerializedResources> out;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& v = (*list)[i];
      game::SerializedResources r;
      // Without its id an entry can't be matched to a resource and is dropped whole, whereas a bad
      // Quantity is only reported and the entry keeps its default amount.
      if (FieldReader::Read(v, "ResourceId", r.ResourceId) != FieldRead::Ok) {
        Bad("SerializedResources[]", fmt::format("SerializedResources[{0}]", i), "has no 'ResourceId' text");
        continue;
      }
      const json* q = FieldReader::Member(v, "Quantity");
      if (q && Amount(*q))
        r.Quantity = q->get<int32_t>();
      else if (q)
        Bad("SerializedResources[].Quantity", fmt::format("SerializedResources[{0}].Quantity", i),
            "is not an amount from 0 to 2147483647");
      out.push_back(std::move(r));
    }
    return out;
  }

  std::optional<std::vector<int32_t>> Quantities() const {
    const json* list = List("AmmoQuantity");
    if (!list) return std::nullopt;
    std::vector<int32_t> out;
    for (size_t i = 0; i < list->size(); ++i) {
      const json& v = (*list)[i];
      if (Amount(v)) {
        out.push_back(v.get<int32_t>());
      } else {
        Bad("AmmoQuantity[]", fmt::format("AmmoQuantity[{0}]", i), "is not an amount from 0 to 2147483647");
        // The 0 keeps later amounts in place: 5, "x", 7 is read as 5, 0, 7.
        out.push_back(0);
      }
    }
    return out;
  }
};
} // namespace

json SerializedInventory::ToJson() const {
  json j;
  j["InventoryName"] = InventoryName;
  j["CurrentBottleCaps"] = CurrentBottleCaps;
  if (SerializedResources) {
    json& list = j["SerializedResources"] = json::array();
    for (auto& r : *SerializedResources) list.push_back({{"ResourceId", r.ResourceId}, {"Quantity", r.Quantity}});
  }
  if (EquippedWeaponIds) j["EquippedWeaponIds"] = Ids(*EquippedWeaponIds);
  if (AmmoIds) j["AmmoIds"] = Ids(*AmmoIds);
  if (AmmoQuantity) j["AmmoQuantity"] = *AmmoQuantity;
  return j;
}

SerializedInventory SerializedInventory::FromJson(const json& j, const std::string& file) {
  SerializedInventory r;
  if (!j.is_object()) {
    Log::Error("{0}: the inventory record is not a JSON object; it was read as empty.", file);
    return r;
  }
  game::FaultTally faults(file);
  const Reader rd{j, faults};
  FieldReader::Read(j, "InventoryName", r.InventoryName);
  // A missing value passes silently and leaves the default; only a malformed one is reported.
  if (FieldReader::Read(j, "CurrentBottleCaps", r.CurrentBottleCaps) == FieldRead::Bad)
    rd.Bad("CurrentBottleCaps", "CurrentBottleCaps", "is not a 32-bit integer");
  r.SerializedResources = rd.Resources();
  r.EquippedWeaponIds = rd.IdList("EquippedWeaponIds");
  r.AmmoIds = rd.IdList("AmmoIds");
  r.AmmoQuantity = rd.Quantities();
  // An absent amount list counts as length 0, so two ids without amounts are reported, while an
  // empty id list without amounts isn't.
  if (r.AmmoIds && r.AmmoIds->size() != (r.AmmoQuantity ? r.AmmoQuantity->size() : 0))
    faults.Add("AmmoLength", "'AmmoIds' and 'AmmoQuantity' differ in length; missing amounts count as 0");
  return r;
}

} // namespace game
