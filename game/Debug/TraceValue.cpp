#include "game/Debug/TraceValue.h"

#include <cmath>

namespace game {

double TraceValue::Round(double v) {
  if (!std::isfinite(v)) return 0;
  // Whole steps divided by an exact power of ten: the result is the double nearest the decimal,
  // so it prints as "1.2346", not "1.2346000000000001".
  double r = std::round(v * Scale) / Scale;
  return r == 0 ? 0.0 : r;
}

nlohmann::json TraceValue::Vec(const Vec3& v) { return nlohmann::json::array({Round(v.x), Round(v.y), Round(v.z)}); }

} // namespace game
