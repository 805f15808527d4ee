#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// How a spawn area places its enemies.
enum class AreaTypes {
  /// At random points of a rectangle centred on the area.
  Rect = 0,
  /// Every enemy at the area's own position.
  List = 1,
};

} // namespace game
