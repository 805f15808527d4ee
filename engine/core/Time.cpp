/*
 * Advances the shared clock by one frame, scaling game time while run time continues through a
 * pause.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Advance(float realDt) {
  _c.unscaledDelta = realDt;
  _c.unscaled += realDt;
  _c.delta = realDt * _c.scale;
  _c.gameTime += _c.delta;
  _c.run += _c.scale > 0 ? _c.delta : realDt;
  ++_c.frame;
}

void Time::Reset() { _c = TimeClock{}; }

} // namespace engine
