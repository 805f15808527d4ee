/*
 * Turns a JSON weapon definition into a WeaponItem, answers level lookups and hands the weapon's
 * template to a character's weapon handler. FromAsset reads the plain fields first, then checks
 * the id and template, and finally passes the levels one by one to ReadLevel. The getters share
 * LevelAt, which brings a level number into range, and supply a default for a missing record.
 * Equip and UnEquip both go through EquipWeapon and differ in the template they pass.
 */
#include "game/Characters/Inventories/WeaponItem.h"

#include "engine/assets/Assets.h"
#include "engine/assets/FieldReader.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/weapons/WeaponHandler.h"

#include <fmt/format.h>

namespace game {

using engine::FieldRead;
using engine::FieldReader;
using nlohmann::json;

namespace {
bool ReadLevel(const json& v, size_t index, std::optional<WeaponLevel>& out, std::string& error) {
  if (v.is_null()) return true; // a missing level record: lookups answer the defaults
  WeaponLevel level;
  const json* dmg = FieldReader::Member(v, "DamageMinMax");
  // The chain stops at the first failure, so the size check protects the two element reads.
  // Whichever part fails, the same message lists what a level needs.
  const bool ok = v.is_object() && dmg && dmg->is_array() && dmg->size() == 2 &&
                  FieldReader::ReadValue((*dmg)[0], level.DamageMinMax.x) == FieldRead::Ok &&
                  FieldReader::ReadValue((*dmg)[1], level.DamageMinMax.y) == FieldRead::Ok &&
                  FieldReader::Read(v, "Ammo", level.Ammo) == FieldRead::Ok &&
                  FieldReader::Read(v, "CritChance", level.CritChance) == FieldRead::Ok &&
                  FieldReader::Read(v, "CostForNextLevel", level.CostForNextLevel) == FieldRead::Ok;
  if (!ok) {
    error = fmt::format("level {0} needs 'DamageMinMax' [min, max], 'Ammo', 'CritChance' and 'CostForNextLevel'",
                        index + 1);
    return false;
  }
  if (level.CostForNextLevel < 0) {
    error = fmt::format("level {0}: 'CostForNextLevel' must not be below 0", index + 1);
    return false;
  }
  // Equal ends are allowed: [5, 5] gives a fixed damage of 5.
  if (level.DamageMinMax.x > level.DamageMinMax.y) {
    error = fmt::format("level {0}: the smallest damage is above the largest", index + 1);
    return false;
  }
  // Written as a negated range so that NaN, for which both comparisons are false, is rejected too.
  if (!(level.CritChance >= 0 && level.CritChance <= 100)) {
    error = fmt::format("level {0}: 'CritChance' must be a percentage from 0 to 100", index + 1);
    return false;
  }
  out = level;
  return true;
}
} // namespace

bool WeaponItem::FromAsset(const json& j, const std::string& name, WeaponItem& out, std::string& error) {
  if (!j.is_object()) {
    error = "a weapon definition must be a JSON object";
    return false;
  }
  // Everything is read into a local item that is moved to out at the end, so a failed read leaves
  // out unchanged.
  WeaponItem w;
  const FieldReader f = FieldReader::ForRecord(j, error);
  f.Get("WorkbanchListOrder", w.WorkbanchListOrder);
  f.Get("Quantity", w.Quantity);
  f.Required("WeaponId", w.WeaponId);
  const std::pair<const char*, std::string*> texts[] = {{"AmmoId", &w.AmmoId},
                                                        {"ItemName", &w.ItemName},
                                                        {"ShortDescription", &w.ShortDescription},
                                                        {"Description", &w.Description},
                                                        {"Icon", &w.Icon},
                                                        {"Prefab", &w.Prefab},
                                                        {"DroppedSound", &w.DroppedSound}};
  for (auto [key, text] : texts) f.Get(key, *text);
  f.Required("EquippableWeapon", w.EquippableWeapon);
  f.Get("HandleWeaponID", w.HandleWeaponID);
  // Absence is reported separately, so a definition cannot silently fall back to the Melee
  // default.
  if (!f.Member("WeaponType")) f.Error("WeaponType", "is missing");
  f.OneOf("WeaponType", w.WeaponType,
          {{"Melee", game::WeaponType::Melee}, {"LightShooting", game::WeaponType::LightShooting}}, true);
  f.AtLeast("UnlockCost", w.UnlockCost, 0);
  // The reads above do not stop at an error; their combined result is tested here, before the
  // checks below use the values.
  if (!f.Ok()) return false;
  // The id doubles as the asset name, so an asset named "Club" whose WeaponId is "Bat" is refused.
  if (w.WeaponId != name) {
    error = fmt::format("'WeaponId' \"{0}\" must equal the asset name", w.WeaponId);
    return false;
  }
  if (!Assets::IsValidPath(w.EquippableWeapon)) {
    error = "'EquippableWeapon' is not a valid template id";
    return false;
  }
  // Taken over as raw JSON without checking its content.
  if (const json* drop = f.Member("DropProperties")) w.DropProperties = *drop;
  const json* levels = f.Member("_levels");
  if (!levels || !levels->is_array() || levels->empty()) {
    error = "'_levels' must list at least one level";
    return false;
  }
  // The empty entry is added before reading, so a null record keeps its place and entry i remains
  // level i + 1.
  for (size_t i = 0; i < levels->size(); ++i)
    if (!ReadLevel((*levels)[i], i, w._levels.emplace_back(), error)) return false;
  w._assetName = name;
  out = std::move(w);
  return true;
}

// Copies the levels and the JSON value as well, so changes to the copy do not reach the
// definition. It creates a plain WeaponItem; a derived class has to override it to keep its own
// type.
std::shared_ptr<WeaponItem> WeaponItem::Copy() const { return std::make_shared<WeaponItem>(*this); }

bool WeaponItem::Equip(Character* character) {
  EquipWeapon(EquippableWeapon, character);
  return true;
}

bool WeaponItem::UnEquip(Character* character) {
  if (!character) return false;
  // An empty template empties the handler, though the handler is still given this weapon's id.
  EquipWeapon({}, character);
  return true;
}

void WeaponItem::EquipWeapon(const std::string& newWeapon, Character* character) {
  // An item without a template leaves the handler alone, even on UnEquip.
  if (EquippableWeapon.empty() || !character) return;
  WeaponHandler* match = nullptr;
  // There is no break, so if several handlers share the id, the last in the returned order gets
  // the weapon.
  for (WeaponHandler* h : character->Object().GetAllInChildren<WeaponHandler>(true))
    if (h->HandleWeaponID == HandleWeaponID) match = h;
  if (match) match->ChangeWeapon(newWeapon, WeaponId, false);
}

// With three levels, 0 gives the first entry and 7 the third. The result is null when there are no
// levels and points to an empty optional when the record is missing, so callers test both. The
// pointer is valid while _levels is unchanged.
const std::optional<WeaponLevel>* WeaponItem::LevelAt(int levelNumber) const {
  if (_levels.empty()) return nullptr;
  const int count = static_cast<int>(_levels.size());
  // Below 1 would index before the list; a damaged level record must not take the game down.
  const int level = levelNumber < 1 ? 1 : (levelNumber > count ? count : levelNumber);
  return &_levels[static_cast<size_t>(level - 1)];
}

glm::ivec2 WeaponItem::GetDamageByLevel(int levelNumber) const {
  const auto* l = LevelAt(levelNumber);
  return l && *l ? (*l)->DamageMinMax : glm::ivec2(1, 1);
}

int32_t WeaponItem::GetCapacityByLevel(int levelNumber) const {
  const auto* l = LevelAt(levelNumber);
  // The default is -1 because 0 can be a capacity stated in a record.
  return l && *l ? (*l)->Ammo : -1;
}

float WeaponItem::GetCritChanceByLevel(int levelNumber) const {
  const auto* l = LevelAt(levelNumber);
  return l && *l ? (*l)->CritChance : 0.0f;
}

int32_t WeaponItem::GetCostByLevel(int levelNumber) const {
  const auto* l = LevelAt(levelNumber);
  return l && *l ? (*l)->CostForNextLevel : 0;
}

// With three levels, 2 is false and 3 is true. An empty list makes 0 and above the last level.
bool WeaponItem::IsLastLevel(int levelNumber) const { return levelNumber >= static_cast<int>(_levels.size()); }

} // namespace game
