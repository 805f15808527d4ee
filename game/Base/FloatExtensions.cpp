/*
 * Linear remapping between ranges; the equality test guards only the division.
 */
#include "game/Base/FloatExtensions.h"

namespace game {

float FloatExtensions::ReMap(float x, float x1, float x2, float y1, float y2) {
  if (x2 == x1) return y1;
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

} // namespace game
