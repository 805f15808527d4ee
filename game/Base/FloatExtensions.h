#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// Small float helpers.
class FloatExtensions {
public:
  /// Maps x from [x1, x2] onto [y1, y2] linearly (no clamping). An empty source range (x1 == x2)
  /// answers y1 instead of dividing by zero.
  static float ReMap(float x, float x1, float x2, float y1, float y2);
  /// min <= x <= max.
  static bool WithinBounds(float x, float min, float max) { return min <= x && x <= max; }
};

} // namespace game
