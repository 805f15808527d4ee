#pragma once
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"

#include <nlohmann/json.hpp>

namespace game {

/// Numbers as the trace and the state hash write them: rounded to a fixed step, so that builds
/// whose last float bits differ (-O0, -O2, sanitizers) still write the same text.
class TraceValue {
public:
  /// The rounding step (1e-4).
  static constexpr double Step = 1e-4;
  static constexpr double Scale = 1e4;
  /// `v` rounded to Step; -0 becomes 0, and NaN or infinity become 0 (JSON has neither).
  static double Round(double v);
  /// [x, y, z], each rounded.
  static nlohmann::json Vec(const Vec3& v);
};

} // namespace game
