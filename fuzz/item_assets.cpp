// Feeds raw bytes to the weapon and resource definition readers, then asks every lookup of an
// accepted weapon for levels around and beyond its table.
#include "FuzzJson.h"
#include "game/Characters/Inventories/ResourceItem.h"
#include "game/Characters/Inventories/WeaponItem.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace game;

namespace {
std::string NameOf(const nlohmann::json& j, const char* key) {
  // The asset name must equal the id; take it from the data so that the fuzzer needn't guess it.
  if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
  return "Fuzz";
}

void Weapon(const nlohmann::json& j) {
  WeaponItem w;
  std::string error;
  if (!WeaponItem::FromAsset(j, NameOf(j, "WeaponId"), w, error)) {
    if (error.empty()) __builtin_trap();
    return;
  }
  if (w.Levels().empty()) __builtin_trap(); // an accepted weapon has at least one level
  const int count = static_cast<int>(w.Levels().size());
  for (int level = -2; level <= count + 2; ++level) {
    glm::ivec2 d = w.GetDamageByLevel(level);
    if (d.x > d.y) __builtin_trap();
    (void)w.GetCapacityByLevel(level);
    (void)w.GetCritChanceByLevel(level);
    (void)w.GetCostByLevel(level);
    (void)w.IsLastLevel(level);
  }
  if (w.Copy()->Levels() != w.Levels()) __builtin_trap();
}

void Resource(const nlohmann::json& j) {
  ResourceItem r;
  std::string error;
  if (!ResourceItem::FromAsset(j, NameOf(j, "ResourceId"), r, error) && error.empty()) __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return FuzzJson(data, size, [](const nlohmann::json& j) {
    Weapon(j);
    Resource(j);
  });
}
