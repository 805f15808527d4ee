#pragma once
#include "framework/loot/WeightedTable.h"
#include "game/Items/Loot/LootableItemSurvival.h"

#include <string>

namespace game {

/// A weighted table of pick-up templates with quantity ranges.
class LootTable : public WeightedTable<std::string, LootableItemSurvival> {};

} // namespace game
