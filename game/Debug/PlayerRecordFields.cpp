/*
 * Maps field names to members of the player record through one table, which drives lookup, type
 * checks, writing and most of the reading. A name that is not in the table is refused before the
 * record is touched. To make another int or bool settable, add a row; Read and SettableNames then
 * pick it up as well. The lists are read-only here and are added to Read by hand.
 */
#include "game/Debug/PlayerRecordFields.h"

#include "game/Players/PlayerData.h"

#include <algorithm>

namespace game {

using json = nlohmann::json;

namespace {
// One of the two member pointers is set in each row, and which one it is gives the field's type.
// Code that uses a row tests number first and otherwise follows flag, so a row with neither would
// dereference null.
struct Field {
  std::string_view name;
  int PlayerData::*number = nullptr;
  bool PlayerData::*flag = nullptr;
};

const std::vector<Field>& Fields() {
  static const std::vector<Field> f = {
      {"LastCampId", &PlayerData::LastCampId, nullptr},
      {"TutorialStage", &PlayerData::TutorialStage, nullptr},
      {"PrivacyAndTermsAccepted", nullptr, &PlayerData::PrivacyAndTermsAccepted},
      {"VibrationOn", nullptr, &PlayerData::VibrationOn},
      {"SoundOn", nullptr, &PlayerData::SoundOn},
      {"MusicOn", nullptr, &PlayerData::MusicOn},
      {"RateUsAttempts", &PlayerData::RateUsAttempts, nullptr},
      {"Rated", nullptr, &PlayerData::Rated},
      {"Day", &PlayerData::Day, nullptr},
      {"KillsCountPerDay", &PlayerData::KillsCountPerDay, nullptr},
  };
  return f;
}

const Field* FindField(std::string_view name) {
  for (const Field& f : Fields())
    if (f.name == name) return &f;
  return nullptr;
}

// Unsigned values are tested first because reading a huge one as int64_t would wrap:
// 18446744073709551615 would become -1 and pass. 2147483647 fits and 2147483648 does not. A
// fraction type such as 3.0 is refused even though its value is whole.
bool FitsInt(const json& v) {
  if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(INT32_MAX);
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  return i >= INT32_MIN && i <= INT32_MAX;
}
} // namespace

const std::vector<std::string_view>& PlayerRecordFields::SettableNames() {
  // Built once from the table. The views point at string literals, so they stay valid for the
  // whole run.
  static const std::vector<std::string_view> names = [] {
    std::vector<std::string_view> n;
    for (const Field& f : Fields()) n.push_back(f.name);
    return n;
  }();
  return names;
}

bool PlayerRecordFields::IsSettable(std::string_view name) { return FindField(name) != nullptr; }

bool PlayerRecordFields::Accepts(std::string_view name, const json& value) {
  const Field* f = FindField(name);
  if (!f) return false;
  return f->number ? FitsInt(value) : value.is_boolean();
}

bool PlayerRecordFields::Set(PlayerData& record, std::string_view name, const json& value) {
  // This check makes the rest simple: the lookup below cannot return null, and the get calls
  // cannot meet a value of the wrong type.
  if (!Accepts(name, value)) return false;
  const Field* f = FindField(name);
  if (f->number)
    record.*(f->number) = value.get<int>();
  else
    record.*(f->flag) = value.get<bool>();
  return true;
}

json PlayerRecordFields::Read(const PlayerData& record) {
  json out = json::object();
  for (const Field& f : Fields())
    out[std::string(f.name)] = f.number ? json(record.*(f.number)) : json(record.*(f.flag));
  out["UnclockedWeapons"] = record.UnclockedWeapons;
  json levels = json::array();
  // List entries are written as plain arrays, so a reader depends on the position of each value:
  // id, then level.
  for (const auto& w : record.WeaponsLevels) levels.push_back({w.WeaponId, w.Level});
  out["WeaponsLevels"] = std::move(levels);
  json gates = json::array();
  for (const auto& g : record.ProgressGatesInfos)
    gates.push_back({g.ProgressGatesId, g.ProgressGateSpendMoney, g.AlreadyOpened});
  out["ProgressGatesInfos"] = std::move(gates);
  return out;
}

} // namespace game
