#pragma once
#include <SDL2/SDL.h>
#include <string>

namespace engine {

/// A GL frame without any display: a context on EGL's surfaceless platform drawing into a
/// framebuffer of colour and depth, read back into a memory surface for screenshots and tests.
/// Valid() is false where the platform offers no such context (the reason is logged).
class GlOffscreenTarget {
public:
  GlOffscreenTarget(int width, int height);
  ~GlOffscreenTarget();
  GlOffscreenTarget(const GlOffscreenTarget&) = delete;
  GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;

  bool Valid() const { return _framebuffer != 0; }
  /// Why Valid() is false.
  const std::string& Failure() const { return _failure; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  /// Makes the context current and its framebuffer the one drawn into.
  void Bind();
  /// Waits for the frame and copies it into Surface() (top row first).
  void ReadBack();
  const SDL_Surface* Surface() const { return _surface; }
  /// Colour at a pixel of the last read-back frame (transparent black outside it).
  SDL_Color Pixel(int x, int y) const;
  bool WritePng(const std::string& path) const;

private:
  bool Fail(const std::string& why);
  int _width = 0;
  int _height = 0;
  void* _display = nullptr;
  void* _context = nullptr;
  unsigned _framebuffer = 0;
  unsigned _color = 0;
  unsigned _depth = 0;
  SDL_Surface* _surface = nullptr;
  std::string _failure;
};

} // namespace engine
