#pragma once
#include "game/Base/Namespace.h"

#include <string>

namespace game {

/// The level of one weapon in the player record.
struct WeaponsLevelInfo {
  std::string WeaponId;
  int Level = 1;

  WeaponsLevelInfo(std::string weaponId, int level) : WeaponId(std::move(weaponId)), Level(level) {}
  bool operator==(const WeaponsLevelInfo&) const = default;
};

} // namespace game
