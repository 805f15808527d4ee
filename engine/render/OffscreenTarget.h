#pragma once
#include "engine/render/RenderTarget.h"

#include <SDL2/SDL.h>
#include <string>

namespace engine {

/// A frame drawn by SDL's software renderer into a memory surface (RGBA, 8 bits a channel):
/// screenshots and tests see a real frame without any display.
class OffscreenTarget : public RenderTarget {
public:
  OffscreenTarget(int width, int height);
  ~OffscreenTarget() override;
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  SDL_Renderer* Sdl() const override { return _renderer; }
  int Width() const override { return _surface ? _surface->w : 0; }
  int Height() const override { return _surface ? _surface->h : 0; }
  bool Valid() const { return _renderer != nullptr; }

  /// Colour at a pixel (transparent black outside the surface).
  SDL_Color Pixel(int x, int y) const;
  const SDL_Surface* Surface() const { return _surface; }
  /// Writes the surface as a PNG file; false (logged) on failure.
  bool WritePng(const std::string& path) const;

private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

} // namespace engine
