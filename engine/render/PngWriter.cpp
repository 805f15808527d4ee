/*
 * Converts a surface to RGBA bytes and hands them to stb_image_write, logging failures.
 */
#include "engine/render/PngWriter.h"

#include "engine/core/Log.h"

#include <SDL2/SDL.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

bool PngWriter::Write(const std::string& path, const SDL_Surface& surface) {
  // SDL takes a non-const source; the conversion makes a new surface, which is freed below on
  // success or failure of the write.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::Error("Screenshot '{0}' not written: {1}", path, SDL_GetError());
    return false;
  }
  int ok = stbi_write_png(path.c_str(), rgba->w, rgba->h, 4, rgba->pixels, rgba->pitch);
  SDL_FreeSurface(rgba);
  if (!ok) Log::Error("Screenshot '{0}' could not be written.", path);
  return ok != 0;
}

} // namespace engine
