#include "engine/render/WindowTarget.h"

#include "engine/core/Log.h"
#include "engine/render/RenderHooks.h"

namespace engine {

WindowTarget::WindowTarget(const std::string& title, int width, int height, bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!_window) {
    Log::Error("Window could not be created: {0}", SDL_GetError());
    return;
  }
  _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED);
  if (!_renderer) {
    Log::Info("No accelerated renderer ({0}); drawing in software.", SDL_GetError());
    _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!_renderer) Log::Error("Renderer could not be created: {0}", SDL_GetError());
}

WindowTarget::~WindowTarget() {
  RenderHooks::ReleaseRenderer(_renderer);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
}

int WindowTarget::Width() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int WindowTarget::Height() const {
  int w = 0, h = 0;
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void WindowTarget::Present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

bool WindowTarget::Fullscreen() const {
  return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowTarget::ToggleFullscreen() {
  if (!_window) return;
  if (SDL_SetWindowFullscreen(_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("Fullscreen could not be switched: {0}", SDL_GetError());
}

} // namespace engine
