#pragma once
#include "game/Base/Namespace.h"

#include <SDL2/SDL.h>

namespace engine {
class OffscreenTarget;
} // namespace engine

namespace game {

/// Copies of what an off-screen target holds, as new images the caller owns.
class TextureExtensions {
public:
  /// A new surface of `width` x `height` in `format` (an SDL_PIXELFORMAT_*) holding the target's
  /// pixels from (0, 0). Where the sizes differ only the overlap is copied; the rest stays
  /// transparent black. Free it with SDL_FreeSurface. Null (logged) when there is nothing to copy.
  static SDL_Surface* ToSurface(const OffscreenTarget& target, int width, int height, Uint32 format);
  /// The same copy uploaded as a static texture for `renderer`. Free it with SDL_DestroyTexture.
  static SDL_Texture* ToTexture2D(const OffscreenTarget& target, SDL_Renderer* renderer, int width, int height,
                                  Uint32 format);
};

} // namespace game
