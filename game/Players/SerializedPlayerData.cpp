/*
 * Converts the player record to and from JSON. Reading passes one Reader along a chain of field
 * reads that share a single error text; the chain stops at the first failure, and the caller's
 * record is replaced only when the whole chain succeeds. An absent key is no error: a plain field
 * keeps its default and a list stays an empty optional. Writing leaves such a list out again, so
 * "absent" and "empty" remain different across a round trip.
 */
#include "game/Players/SerializedPlayerData.h"

#include "engine/assets/FieldReader.h"

#include <fmt/format.h>

namespace game {

using engine::FieldRead;
using engine::FieldReader;
using nlohmann::json;

namespace {
struct Reader {
  const json& j;
  std::string& error;

  // Keeps only the first reason and returns false, so a check can end in `|| Fail(...)`.
  bool Fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }
  // Only a value of the wrong type fails; a missing key passes and leaves `out` as it was.
  bool Int(const char* key, int& out) {
    return FieldReader::Read(j, key, out) != FieldRead::Bad || Fail(fmt::format("'{0}' must be a 32-bit integer", key));
  }
  bool Bool(const char* key, bool& out) {
    return FieldReader::Read(j, key, out) != FieldRead::Bad || Fail(fmt::format("'{0}' must be true or false", key));
  }
  bool Time(const char* key, UtcTime& out) {
    const json* v = FieldReader::Member(j, key);
    if (!v) return true;
    if (v->is_string() && UtcDateTime::FromIso(v->get<std::string>(), out)) return true;
    return Fail(fmt::format("'{0}' must be an ISO-8601 UTC date", key));
  }
  // Null means either an absent key or a value that is not a list. Only the second sets `error`,
  // so callers must test `error` before they test the pointer.
  const json* List(const char* key) {
    const json* v = FieldReader::Member(j, key);
    if (v && !v->is_array()) {
      Fail(fmt::format("'{0}' must be a list", key));
      return nullptr;
    }
    return v;
  }
};

bool ReadIds(Reader& r, std::optional<std::vector<std::string>>& out) {
  const json* list = r.List("UnclockedWeapons");
  if (!r.error.empty()) return false;
  if (!list) return true;
  // Engaged before the loop, so that `[]` yields a present but empty list instead of an absent
  // one.
  out.emplace();
  for (auto& v : *list) {
    if (!v.is_string()) return r.Fail("'UnclockedWeapons' must hold texts");
    out->push_back(v.get<std::string>());
  }
  return true;
}

bool ReadLevels(Reader& r, std::optional<std::vector<WeaponsLevelInfo>>& out) {
  const json* list = r.List("WeaponsLevels");
  if (!r.error.empty()) return false;
  if (!list) return true;
  out.emplace();
  for (auto& v : *list) {
    std::string id;
    int level = 1;
    // The id must be present, while the level may be missing: `{"WeaponId": "Club"}` gives Club at
    // level 1.
    if (!v.is_object() || FieldReader::Read(v, "WeaponId", id) != FieldRead::Ok ||
        FieldReader::Read(v, "Level", level) == FieldRead::Bad)
      return r.Fail("'WeaponsLevels' entries need a 'WeaponId' text and an integer 'Level'");
    out->emplace_back(id, level);
  }
  return true;
}

bool ReadGates(Reader& r, std::optional<std::vector<ProgressGatesInfo>>& out) {
  const json* list = r.List("ProgressGatesInfos");
  if (!r.error.empty()) return false;
  if (!list) return true;
  out.emplace();
  for (auto& v : *list) {
    ProgressGatesInfo g;
    // No key is required here, so `{}` reads as gate 0 with nothing paid and not opened.
    if (!v.is_object() || FieldReader::Read(v, "ProgressGatesId", g.ProgressGatesId) == FieldRead::Bad ||
        FieldReader::Read(v, "ProgressGateSpendMoney", g.ProgressGateSpendMoney) == FieldRead::Bad ||
        FieldReader::Read(v, "AlreadyOpened", g.AlreadyOpened) == FieldRead::Bad)
      return r.Fail("'ProgressGatesInfos' entries need integer ids and money and a true/false 'AlreadyOpened'");
    out->push_back(g);
  }
  return true;
}
} // namespace

json SerializedPlayerData::ToJson() const {
  json j;
  j["LastCampId"] = LastCampId;
  j["TutorialStage"] = TutorialStage;
  j["PrivacyAndTermsAccepted"] = PrivacyAndTermsAccepted;
  j["VibrationOn"] = VibrationOn;
  j["SoundOn"] = SoundOn;
  j["MusicOn"] = MusicOn;
  j["RateUsAttempts"] = RateUsAttempts;
  j["RateUsLastTime"] = UtcDateTime::ToIso(RateUsLastTime);
  j["Rated"] = Rated;
  j["Day"] = Day;
  if (UnclockedWeapons) j["UnclockedWeapons"] = *UnclockedWeapons;
  if (WeaponsLevels) {
    // Starting from an array makes an empty list come out as `[]` rather than null.
    json& list = j["WeaponsLevels"] = json::array();
    for (auto& w : *WeaponsLevels) list.push_back({{"WeaponId", w.WeaponId}, {"Level", w.Level}});
  }
  if (ProgressGatesInfos) {
    json& list = j["ProgressGatesInfos"] = json::array();
    for (auto& g : *ProgressGatesInfos)
      list.push_back({{"ProgressGatesId", g.ProgressGatesId},
                      {"ProgressGateSpendMoney", g.ProgressGateSpendMoney},
                      {"AlreadyOpened", g.AlreadyOpened}});
  }
  return j;
}

bool SerializedPlayerData::FromJson(const json& j, SerializedPlayerData& out, std::string& error) {
  // A text left from an earlier call would make the list readers fail, since they take a non-empty
  // `error` as their own failure.
  error.clear();
  if (!j.is_object()) {
    error = "the record must be a JSON object";
    return false;
  }
  // Fields missing in the file take the defaults of this fresh record, not whatever `out` held
  // before.
  SerializedPlayerData r;
  Reader rd{j, error};
  const bool ok =
      rd.Int("LastCampId", r.LastCampId) && rd.Int("TutorialStage", r.TutorialStage) &&
      rd.Bool("PrivacyAndTermsAccepted", r.PrivacyAndTermsAccepted) && rd.Bool("VibrationOn", r.VibrationOn) &&
      rd.Bool("SoundOn", r.SoundOn) && rd.Bool("MusicOn", r.MusicOn) && rd.Int("RateUsAttempts", r.RateUsAttempts) &&
      rd.Time("RateUsLastTime", r.RateUsLastTime) && rd.Bool("Rated", r.Rated) && rd.Int("Day", r.Day) &&
      ReadIds(rd, r.UnclockedWeapons) && ReadLevels(rd, r.WeaponsLevels) && ReadGates(rd, r.ProgressGatesInfos);
  if (!ok) return false;
  out = std::move(r);
  return true;
}

} // namespace game
