/*
 * Bit tests on layer masks, done on the unsigned value.
 */
#include "game/Base/LayerMaskExtensions.h"

#include <bit>

namespace game {

bool LayerMaskExtensions::Contains(int32_t mask, int layer) {
  if (layer < 0 || layer > 31) return false;
  return (static_cast<uint32_t>(mask) >> layer) & 1u;
}

int LayerMaskExtensions::LayerMaskToLayer(int32_t mask) {
  if (mask <= 0) return -1;
  // Mask 10 (binary 1010) has 28 leading zeros, giving 3.
  return 31 - std::countl_zero(static_cast<uint32_t>(mask));
}

} // namespace game
