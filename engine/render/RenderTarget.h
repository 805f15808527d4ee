#pragma once

struct SDL_Renderer;

namespace engine {

/// Where a frame is drawn: a window or an off-screen surface.
class RenderTarget {
public:
  virtual ~RenderTarget() = default;
  /// Null when the target could not be created.
  virtual SDL_Renderer* Sdl() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  /// Shows the finished frame (windows); off-screen targets keep it for reading.
  virtual void Present() {}
};

} // namespace engine
