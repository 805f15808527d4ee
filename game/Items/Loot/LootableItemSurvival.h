#pragma once
#include "game/Items/Loot/LootableItem.h"

#include <string>

namespace game {

/// A loot-table entry: the pick-up template it yields (`Loot`, an ItemPickerByTime template id),
/// its weight, and the range its quantity is drawn from.
struct LootableItemSurvival : LootableItem<std::string> {
  /// Smallest quantity a result of this entry gets.
  int MinQuantity = 1;
  /// Upper bound of the quantity, never drawn itself unless it equals MinQuantity; a value below
  /// MinQuantity gives MinQuantity.
  int MaxQuantity = 1;
};

} // namespace game
