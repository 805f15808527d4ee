#pragma once
#include "game/Base/Namespace.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

/// A rectangle as a spawn area configures it: x, y, width and height.
struct SpawnRect {
  float x = 0;
  float y = 0;
  float width = 1;
  float height = 1;
};

/// JSON: [x, y, width, height] or {"x", "y", "width", "height"}; missing members keep defaults.
void from_json(const nlohmann::json& j, SpawnRect& r);

} // namespace game
