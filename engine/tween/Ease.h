#pragma once
#include <string_view>

namespace engine {

/// Shapes of a tween's progress: maps linear time t in [0, 1] to progress (0 at 0, 1 at 1).
/// The back eases overshoot below 0 or above 1 on purpose.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
};

namespace ease {
/// The ease a tween gets when nobody chooses one.
inline constexpr Ease Default = Ease::OutQuad;
/// Progress at linear time t (clamped to [0, 1]).
float Evaluate(Ease e, float t);
/// "Linear", "InQuad", "OutBack", ... as in the enumeration; false for an unknown name.
bool FromName(std::string_view name, Ease& out);
const char* Name(Ease e);
} // namespace ease

} // namespace engine
