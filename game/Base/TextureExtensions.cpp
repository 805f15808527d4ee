/*
 * Copies an off-screen target's pixels into a new SDL surface and, on request, uploads that
 * surface as a texture. ToTexture2D builds on ToSurface and frees the surface in between itself; a
 * failure at either stage is logged and answered with null.
 */
#include "game/Base/TextureExtensions.h"

#include "engine/core/Log.h"
#include "engine/render/OffscreenTarget.h"

namespace game {

SDL_Surface* TextureExtensions::ToSurface(const OffscreenTarget& target, int width, int height, Uint32 format) {
  const SDL_Surface* source = target.Surface();
  if (!source || width <= 0 || height <= 0) {
    Log::Error("TextureExtensions: no copy of a {0}x{1} image from an empty off-screen target.", width, height);
    return nullptr;
  }
  SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
  if (!copy) {
    Log::Error("TextureExtensions: a {0}x{1} surface could not be made: {2}", width, height, SDL_GetError());
    return nullptr;
  }
  // The copy spans the target's own size; a smaller destination takes what fits instead of
  // reading past its end.
  SDL_Rect from{0, 0, source->w, source->h};
  SDL_Surface* src = const_cast<SDL_Surface*>(source); // SDL's blit takes a non-const source it does not change
  const SDL_BlendMode saved = [&] {
    SDL_BlendMode m;
    SDL_GetSurfaceBlendMode(src, &m);
    return m;
  }();
  // With blending on, the blit would mix translucent pixels with the empty copy; without it,
  // colour and alpha arrive as they are. The old mode goes back before the result is checked, so a
  // failed blit leaves the target's surface set as it was.
  SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
  const int result = SDL_BlitSurface(src, &from, copy, nullptr);
  SDL_SetSurfaceBlendMode(src, saved);
  if (result != 0) {
    Log::Error("TextureExtensions: copying the off-screen pixels failed: {0}", SDL_GetError());
    // The caller gets only null, so nobody else could free the surface.
    SDL_FreeSurface(copy);
    return nullptr;
  }
  return copy;
}

SDL_Texture* TextureExtensions::ToTexture2D(const OffscreenTarget& target, SDL_Renderer* renderer, int width,
                                            int height, Uint32 format) {
  if (!renderer) {
    Log::Error("TextureExtensions: no renderer to hold the copied texture.");
    return nullptr;
  }
  SDL_Surface* copy = ToSurface(target, width, height, format);
  if (!copy) return nullptr;
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, copy);
  if (!texture) Log::Error("TextureExtensions: the copied texture could not be made: {0}", SDL_GetError());
  // The texture has its own pixels, so the surface goes whether or not the upload worked.
  SDL_FreeSurface(copy);
  return texture;
}

} // namespace game
