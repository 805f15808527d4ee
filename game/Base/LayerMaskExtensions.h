#pragma once
#include "game/Base/Namespace.h"

#include <cstdint>

namespace game {

/// Layer-mask bit helpers. Masks are 32 bits; a mask with the top bit set reads as negative.
class LayerMaskExtensions {
public:
  /// True when bit `layer` of the mask is set; false for a layer outside 0..31.
  static bool Contains(int32_t mask, int layer);
  /// Index of the highest set bit of a positive mask; -1 for 0 or a negative mask.
  static int LayerMaskToLayer(int32_t mask);
};

} // namespace game
