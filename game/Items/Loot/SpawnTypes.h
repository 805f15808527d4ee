#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

/// Where a loot area takes its table from: its own multi-table, or a shared table asset.
enum class SpawnTypes : int32_t { LootTable = 0, LootTableSO = 1 };

} // namespace game
