#pragma once
#include "engine/core/Rng.h"
#include "framework/Namespace.h"

#include <string>
#include <vector>

namespace framework {

/// One entry of a weighted table: what it yields and its relative weight.
template <class T> struct WeightedEntry {
  /// What a draw of this entry yields.
  T Loot{};
  /// Relative weight within its table; 0 or less is never drawn.
  float Weight = 1;
};

/// A table of weighted entries and a single weighted draw. `E` may extend WeightedEntry<T> with
/// fields of its own (quantities, say); the draw only reads `Weight`.
template <class T, class E = WeightedEntry<T>> class WeightedTable {
public:
  using Entry = E;

  /// In table order.
  std::vector<E> Entries;

  /// One entry with a probability proportional to its weight, or null when the table is empty
  /// or no entry has a positive weight.
  const E* Draw(Rng& rng = Rng::Main()) const {
    const float total = TotalWeight();
    if (total <= 0) return nullptr;
    const float r = rng.Range(0.0f, total);
    const E* last = nullptr;
    float cumulative = 0;
    for (const E& e : Entries) {
      if (!(e.Weight > 0)) continue;
      cumulative += e.Weight;
      last = &e;
      if (r <= cumulative) return &e;
    }
    // Rounding can leave r a hair above the running sum; the last drawable entry owns that edge.
    return last;
  }

  float TotalWeight() const {
    float total = 0;
    for (const E& e : Entries)
      if (e.Weight > 0) total += e.Weight;
    return total;
  }
  bool Empty() const { return Entries.empty(); }
};

} // namespace framework
