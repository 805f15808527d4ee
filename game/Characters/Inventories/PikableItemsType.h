#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

/// The kind of a resource; pick-ups and the inventory address resources by it.
enum class PikableItemsType : int32_t { Scrap = 0, Pharma = 1, Food = 2, Custom = 3 };

} // namespace game
