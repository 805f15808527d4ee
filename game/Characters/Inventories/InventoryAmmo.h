#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>
#include <string>

namespace game {

/// How much of one ammunition kind the player holds.
struct InventoryAmmo {
  /// As in WeaponItem::AmmoId.
  std::string AmmoId;
  int32_t Quantity = 0;

  bool operator==(const InventoryAmmo&) const = default;
};

} // namespace game
