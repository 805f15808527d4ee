/*
 * Opens the game's window and gives it one way of drawing, either a GL context or an SDL renderer,
 * never both. The constructor tries OpenGl first when asked; a failure there leaves no window
 * behind, so the SDL path starts from scratch with a new one. Which of the two handles is set then
 * decides how the size is measured, how a frame is presented and what the destructor frees. If
 * neither could be made, the object still exists but reports a size of 0 and presents nothing.
 */
#include "engine/render/WindowTarget.h"

#include "engine/core/Log.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/gl/GlApi.h"

namespace engine {

namespace {
// Asks for one kind of context; null (and the window kept) when the platform refuses.
SDL_GLContext TryContext(SDL_Window* window, int profile, int major, int minor) {
  // These attributes are global SDL state read when a context is created, so each attempt sets all
  // three again and nothing carries over from the one before.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
  return SDL_GL_CreateContext(window);
}
} // namespace

// Returns true only with a window, a current context and a filled GL table; every false return
// leaves both the window and the context null, which the constructor's fallback relies on.
bool WindowTarget::OpenGl(const std::string& title, int width, int height, Uint32 flags) {
  // Depth and double buffering shape the window's pixel format, so they are set before the window
  // is created.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  _window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             flags | SDL_WINDOW_OPENGL);
  if (!_window) return false;
  bool desktop = false;
  // ES 3.0 is tried first and desktop 3.3 core second, both on the same window. The flag records
  // which one was asked for last and is handed on to the GL table.
  _gl = TryContext(_window, SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
  if (!_gl) {
    desktop = true;
    _gl = TryContext(_window, SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);
  }
  // A context lacking even one listed function counts as no context: it is deleted and nulled here
  // so that the check below handles both kinds of failure.
  if (_gl && !Gl().Load(SDL_GL_GetProcAddress, desktop)) {
    SDL_GL_DeleteContext(_gl);
    _gl = nullptr;
  }
  if (!_gl) {
    Log::Info("No GL context ({0}); drawing with SDL's renderer.", SDL_GetError());
    // This window was made for GL, so it is dropped rather than reused; the constructor opens a
    // plain one in its place.
    SDL_DestroyWindow(_window);
    _window = nullptr;
    return false;
  }
  // The swap interval applies to the current context, which SDL made current on creation. SDL
  // returns 0 on success, so a driver that refuses leaves vsync recorded as off and the window
  // still usable.
  _vsync = SDL_GL_SetSwapInterval(1) == 0;
  Log::Info("Drawing with {0} ({1}), vsync {2}.", reinterpret_cast<const char*>(Gl().glGetString(GL_VERSION)),
            reinterpret_cast<const char*>(Gl().glGetString(GL_RENDERER)), _vsync ? "on" : "off");
  return true;
}

WindowTarget::WindowTarget(const std::string& title, int width, int height, bool fullscreen, bool tryGl) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  // On success the constructor ends here, which keeps the renderer null for the whole life of a GL
  // window.
  if (tryGl && OpenGl(title, width, height, flags)) return;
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
  // The hooks are told while the renderer still exists, then the renderer or context goes before
  // the window it draws to. In a GL window the pointer passed here is null.
  RenderHooks::ReleaseRenderer(_renderer);
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_gl) SDL_GL_DeleteContext(_gl);
  if (_window) SDL_DestroyWindow(_window);
}

// Measured in pixels of the drawable, which can exceed the window's size on high-density displays.
// It is asked anew on each call, so a resize shows up at once; without a context or renderer the
// result is 0.
int WindowTarget::Width() const {
  int w = 0, h = 0;
  if (_gl) SDL_GL_GetDrawableSize(_window, &w, &h);
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return w;
}

int WindowTarget::Height() const {
  int w = 0, h = 0;
  if (_gl) SDL_GL_GetDrawableSize(_window, &w, &h);
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &w, &h);
  return h;
}

void WindowTarget::Present() {
  if (_gl) SDL_GL_SwapWindow(_window);
  if (_renderer) SDL_RenderPresent(_renderer);
}

bool WindowTarget::Fullscreen() const {
  // Either fullscreen bit counts, and a missing window counts as not fullscreen.
  return _window && (SDL_GetWindowFlags(_window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void WindowTarget::ToggleFullscreen() {
  if (!_window) return;
  // A flag value of 0 asks SDL for windowed mode. The current state is read from the window itself
  // rather than from a stored flag, so a failed switch leaves nothing out of step.
  if (SDL_SetWindowFullscreen(_window, Fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    Log::Warning("Fullscreen could not be switched: {0}", SDL_GetError());
}

} // namespace engine
