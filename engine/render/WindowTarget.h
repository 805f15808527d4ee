#pragma once
#include "engine/render/RenderTarget.h"

#include <SDL2/SDL.h>
#include <string>

namespace engine {

/// The game's window and its renderer (accelerated when the machine has it, else software).
class WindowTarget : public RenderTarget {
public:
  /// Opens a resizable window; Valid() tells whether it worked (the reason is logged).
  WindowTarget(const std::string& title, int width, int height, bool fullscreen);
  ~WindowTarget() override;
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  bool Valid() const { return _renderer != nullptr; }
  SDL_Renderer* Sdl() const override { return _renderer; }
  int Width() const override;
  int Height() const override;
  void Present() override;

  SDL_Window* Window() const { return _window; }
  Uint32 WindowId() const { return _window ? SDL_GetWindowID(_window) : 0; }
  bool Fullscreen() const;
  /// Between a desktop-sized fullscreen and the window as it was.
  void ToggleFullscreen();

private:
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

} // namespace engine
