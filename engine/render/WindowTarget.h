#pragma once
#include "engine/render/RenderTarget.h"

#include <SDL2/SDL.h>
#include <string>

namespace engine {

/// The game's window with either a GL context (GL ES 3, else desktop GL 3.3 core, swapping with
/// vsync) or an SDL renderer (accelerated when the machine has it, else software).
class WindowTarget : public RenderTarget {
public:
  /// Opens a resizable window; Valid() tells whether it worked (the reason is logged). With
  /// `tryGl` a GL context is made when the platform offers one, else it falls back to SDL's
  /// renderer.
  WindowTarget(const std::string& title, int width, int height, bool fullscreen, bool tryGl = false);
  ~WindowTarget() override;
  WindowTarget(const WindowTarget&) = delete;
  WindowTarget& operator=(const WindowTarget&) = delete;

  bool Valid() const { return _renderer != nullptr || _gl != nullptr; }
  /// Null while the window draws with GL.
  SDL_Renderer* Sdl() const override { return _renderer; }
  /// The window draws with GL (its context is current on this thread).
  bool UsesGl() const { return _gl != nullptr; }
  /// Whether presenting waits for the display's refresh (GL windows whose driver allows it).
  bool Vsync() const { return _vsync; }
  int Width() const override;
  int Height() const override;
  void Present() override;

  SDL_Window* Window() const { return _window; }
  Uint32 WindowId() const { return _window ? SDL_GetWindowID(_window) : 0; }
  bool Fullscreen() const;
  /// Between a desktop-sized fullscreen and the window as it was.
  void ToggleFullscreen();

private:
  bool OpenGl(const std::string& title, int width, int height, Uint32 flags);
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  SDL_GLContext _gl = nullptr;
  bool _vsync = false;
};

} // namespace engine
