#pragma once
#include "framework/loot/WeightedTable.h"
#include "game/Base/Namespace.h"

namespace game {

/// An entry of a weighted loot table that yields a T; it adds nothing to the framework's entry.
template <class T> struct LootableItem : WeightedEntry<T> {};

} // namespace game
