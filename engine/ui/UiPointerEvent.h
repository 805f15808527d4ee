#pragma once
#include "engine/core/Math.h"

namespace engine {

/// One pointer (finger or mouse) as UI elements see it; positions in canvas units (y up).
struct UiPointerEvent {
  int id = 0;
  Vec2 position{0};
  /// Movement since the previous event of this pointer.
  Vec2 delta{0};
  /// Where the pointer went down.
  Vec2 pressPosition{0};
};

} // namespace engine
