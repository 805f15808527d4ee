/*
 * Reads a rectangle from JSON in array or object form; an array must have exactly four numbers.
 */
#include "game/Levels/Enemies/SpawnRect.h"

#include <nlohmann/json.hpp>

namespace game {

void from_json(const nlohmann::json& j, SpawnRect& r) {
  if (j.is_array()) {
    if (j.size() != 4) throw std::invalid_argument("a rectangle is [x, y, width, height]");
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return;
  }
  // Each default is the field's present value: {"width": 12} read into a fresh rectangle gives 0,
  // 0, 12, 1.
  r.x = j.value("x", r.x);
  r.y = j.value("y", r.y);
  r.width = j.value("width", r.width);
  r.height = j.value("height", r.height);
}

} // namespace game
