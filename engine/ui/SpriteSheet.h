#pragma once
#include "engine/ui/VectorSprite.h"

#include <string_view>

namespace engine {

/// The game's sprites by name, read once from assets/sprites/<name>.json and kept.
/// A sprite that is missing or broken is logged once and drawn as a magenta square.
class SpriteSheet {
public:
  /// The drawing, or null when it is missing or broken (logged the first time it is asked for).
  static const VectorSprite* Find(std::string_view name);
  /// The drawing, or the magenta square.
  static const VectorSprite& Get(std::string_view name);
  /// Forgets every drawing read so far (tests, asset reloads).
  static void Clear();
};

} // namespace engine
