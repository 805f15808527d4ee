#pragma once
#include "app/Namespace.h"
#include "engine/render/SpriteDrawer.h"

namespace app {

/// Draws world billboards with the game's sprite sheet: the named drawing, tinted by the shape's
/// colour, stretched over the projected quad. Unknown sprites fall back to the plain quad.
class SpriteSheetDrawer : public SpriteDrawer {
public:
  bool DrawSprite(SDL_Renderer* renderer, const SpriteQuad& quad) override;
};

} // namespace app
