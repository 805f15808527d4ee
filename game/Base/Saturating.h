#pragma once
#include "game/Base/Namespace.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

/// Counts and amounts are 32-bit; a sum that would leave the range stops at its end instead of
/// wrapping (a save may hold any value up to the maximum).
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// The same for a product with a small factor.
inline int32_t SaturatingMultiply(int64_t a, int64_t factor) {
  const int64_t limit = std::numeric_limits<int32_t>::max();
  if (factor != 0 && (a > limit / factor || a < -limit / factor)) return a > 0 ? INT32_MAX : INT32_MIN;
  return static_cast<int32_t>(std::clamp<int64_t>(a * factor, INT32_MIN, INT32_MAX));
}

} // namespace game
