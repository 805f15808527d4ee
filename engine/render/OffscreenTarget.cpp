/*
 * Pairs a memory surface with a software renderer that draws into it, so finished pixels can be
 * read back or saved. The surface is made first because the renderer needs it, and teardown runs
 * in reverse. If either creation fails the object still exists, with a null renderer.
 */
#include "engine/render/OffscreenTarget.h"

#include "engine/core/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RenderHooks.h"

#include <algorithm>

namespace engine {

OffscreenTarget::OffscreenTarget(int width, int height) {
  width = std::max(1, width);
  height = std::max(1, height);
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!_surface) {
    Log::Error("Off-screen surface {0}x{1} could not be created: {2}", width, height, SDL_GetError());
    return;
  }
  _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) Log::Error("Off-screen renderer could not be created: {0}", SDL_GetError());
}

OffscreenTarget::~OffscreenTarget() {
  // Must come before the destroy call, while textures cached for this renderer can still be freed.
  RenderHooks::ReleaseRenderer(_renderer);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

SDL_Color OffscreenTarget::Pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return SDL_Color{0, 0, 0, 0};
  // The pitch counts bytes, so the row is found in bytes before the cast to 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
  Uint32 value = reinterpret_cast<const Uint32*>(row)[x];
  SDL_Color c{};
  SDL_GetRGBA(value, _surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenTarget::WritePng(const std::string& path) const {
  if (!_surface) {
    Log::Error("Screenshot '{0}' not written: there is no off-screen frame.", path);
    return false;
  }
  return PngWriter::Write(path, *_surface);
}

} // namespace engine
