#include "game/Characters/Inventories/WeaponItem.h"

#include "engine/assets/Assets.h"
#include "engine/scene/SceneObject.h"
#include "framework/character/Character.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Base/JsonRead.h"

#include <fmt/format.h>

namespace game {

using nlohmann::json;

namespace {
struct Fields {
  const json& j;
  std::string& error;

  bool Fail(const std::string& what) {
    if (error.empty()) error = what;
    return false;
  }
  bool Int(const char* key, int32_t& out) {
    return JsonRead::Int32(j, key, out) != JsonRead::Result::Bad ||
           Fail(fmt::format("'{0}' must be a 32-bit integer", key));
  }
  bool Text(const char* key, std::string& out, bool required = false) {
    const JsonRead::Result r = JsonRead::String(j, key, out);
    if (r == JsonRead::Result::Bad) return Fail(fmt::format("'{0}' must be a text", key));
    if (required && (r == JsonRead::Result::Absent || out.empty())) return Fail(fmt::format("'{0}' is missing", key));
    return true;
  }
};

bool ReadType(Fields& f, game::WeaponType& out) {
  const json* v = JsonRead::Member(f.j, "WeaponType");
  if (!v) return f.Fail("'WeaponType' is missing");
  if (*v == 0 || *v == "Melee") {
    out = game::WeaponType::Melee;
  } else if (*v == 1 || *v == "LightShooting") {
    out = game::WeaponType::LightShooting;
  } else {
    return f.Fail("'WeaponType' must be \"Melee\" (0) or \"LightShooting\" (1)");
  }
  return true;
}

bool ReadLevel(const json& v, size_t index, std::optional<WeaponLevel>& out, std::string& error) {
  if (v.is_null()) return true; // a missing level record: lookups answer the defaults
  WeaponLevel level;
  const json* dmg = JsonRead::Member(v, "DamageMinMax");
  const json* crit = JsonRead::Member(v, "CritChance");
  const bool ok = v.is_object() && dmg && dmg->is_array() && dmg->size() == 2 && JsonRead::IsInt32((*dmg)[0]) &&
                  JsonRead::IsInt32((*dmg)[1]) && JsonRead::Int32(v, "Ammo", level.Ammo) == JsonRead::Result::Ok &&
                  crit && crit->is_number() &&
                  JsonRead::Int32(v, "CostForNextLevel", level.CostForNextLevel) == JsonRead::Result::Ok;
  if (!ok) {
    error = fmt::format("level {0} needs 'DamageMinMax' [min, max], 'Ammo', 'CritChance' and 'CostForNextLevel'",
                        index + 1);
    return false;
  }
  level.DamageMinMax = {(*dmg)[0].get<int32_t>(), (*dmg)[1].get<int32_t>()};
  level.CritChance = crit->get<float>();
  if (level.DamageMinMax.x > level.DamageMinMax.y) {
    error = fmt::format("level {0}: the smallest damage is above the largest", index + 1);
    return false;
  }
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
  WeaponItem w;
  Fields f{j, error};
  bool ok = f.Int("WorkbanchListOrder", w.WorkbanchListOrder) && f.Int("Quantity", w.Quantity) &&
            f.Text("WeaponId", w.WeaponId, true) && f.Text("AmmoId", w.AmmoId) && f.Text("ItemName", w.ItemName) &&
            f.Text("ShortDescription", w.ShortDescription) && f.Text("Description", w.Description) &&
            f.Text("Icon", w.Icon) && f.Text("Prefab", w.Prefab) && f.Text("DroppedSound", w.DroppedSound) &&
            f.Text("EquippableWeapon", w.EquippableWeapon, true) && f.Int("HandleWeaponID", w.HandleWeaponID) &&
            ReadType(f, w.WeaponType) && f.Int("UnlockCost", w.UnlockCost);
  if (!ok) return false;
  if (w.WeaponId != name) return f.Fail(fmt::format("'WeaponId' \"{0}\" must equal the asset name", w.WeaponId));
  if (!Assets::IsValidPath(w.EquippableWeapon)) return f.Fail("'EquippableWeapon' is not a valid template id");
  if (const json* drop = JsonRead::Member(j, "DropProperties")) w.DropProperties = *drop;
  const json* levels = JsonRead::Member(j, "_levels");
  if (!levels || !levels->is_array() || levels->empty()) return f.Fail("'_levels' must list at least one level");
  for (size_t i = 0; i < levels->size(); ++i)
    if (!ReadLevel((*levels)[i], i, w._levels.emplace_back(), error)) return false;
  w._assetName = name;
  out = std::move(w);
  return true;
}

std::shared_ptr<WeaponItem> WeaponItem::Copy() const { return std::make_shared<WeaponItem>(*this); }

bool WeaponItem::Equip(Character* character) {
  EquipWeapon(EquippableWeapon, character);
  return true;
}

bool WeaponItem::UnEquip(Character* character) {
  if (!character) return false;
  EquipWeapon({}, character);
  return true;
}

void WeaponItem::EquipWeapon(const std::string& newWeapon, Character* character) {
  if (EquippableWeapon.empty() || !character) return;
  WeaponHandler* match = nullptr;
  for (WeaponHandler* h : character->Object().GetAllInChildren<WeaponHandler>(true))
    if (h->HandleWeaponID == HandleWeaponID) match = h;
  if (match) match->ChangeWeapon(newWeapon, WeaponId, false);
}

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

bool WeaponItem::IsLastLevel(int levelNumber) const { return levelNumber >= static_cast<int>(_levels.size()); }

} // namespace game
