#pragma once
#include <SDL2/SDL.h>
#include <string>

namespace engine {

/// A billboard as it lands on the screen: corners top-left, top-right, bottom-right,
/// bottom-left in pixels, and the shape's colour as a tint.
struct SpriteQuad {
  const std::string& sprite;
  SDL_FPoint corners[4];
  SDL_Color tint;
  /// Distance in front of the camera.
  float depth;
};

/// Draws named sprites for the world pass (the sprite sheet plugs in here). Without a drawer,
/// or when it declines, a sprite is a plain quad of its shape's colour.
class SpriteDrawer {
public:
  virtual ~SpriteDrawer();
  /// True when it drew the sprite.
  virtual bool DrawSprite(SDL_Renderer* renderer, const SpriteQuad& quad) = 0;
};

} // namespace engine
