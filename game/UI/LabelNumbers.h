#pragma once
#include "game/Base/Namespace.h"

#include <string_view>

namespace engine {
class UiLabel;
} // namespace engine

namespace game {

/// Counters that tick every frame: the number is formatted on the stack and the label is only
/// told when the value differs from the one it shows.
namespace LabelNumbers {
/// Shows `value` in decimal; `shown` remembers the last value written (start it at a value that
/// cannot occur, so the first call always writes).
void Show(UiLabel* label, int value, long long& shown);
} // namespace LabelNumbers

} // namespace game
