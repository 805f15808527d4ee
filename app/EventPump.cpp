/*
 * Drains SDL's event queue once per frame and turns events into pauses, toggles, saves and a quit
 * flag that the frame loop reads. Escape and focus changes go through PauseControl, whose callback
 * reaches the handler held by RunControls; an "UnPause" event from the game clears that state
 * again. Minimising takes another path, straight to the world.
 */
#include "app/EventPump.h"

#include "app/RunControls.h"
#include "app/UiBridge.h"
#include "engine/input/Input.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/WindowTarget.h"
#include "engine/scene/World.h"
#include "framework/save/PendingSaves.h"

#include <SDL2/SDL.h>

namespace app {

EventPump::EventPump(World& world, WindowTarget& window, DebugOverlay& overlay, const RunControls& run, UiBridge* ui)
    : _world(world), _window(window), _overlay(overlay), _ui(ui), _pause([&run](bool paused) {
        if (const auto& h = run.GetPauseHandler()) h(paused);
      }) {
  EventBus<GameEvent>::Add(this);
}

EventPump::~EventPump() { EventBus<GameEvent>::Remove(this); }

void EventPump::OnEvent(const GameEvent& e) {
  if (e.EventName == "UnPause") _pause.Forget();
}

void EventPump::Poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
    case SDL_QUIT:
      _quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      // A phone may end an app in the background without another word: save while we can.
      framework::PendingSaves::FlushAll();
      break;
    case SDL_KEYDOWN:
      OnKey(e);
      break;
    case SDL_WINDOWEVENT:
      OnWindow(e);
      break;
    case SDL_MOUSEWHEEL:
      if (_ui) {
        int x = 0, y = 0;
        // The wheel's position is asked from SDL separately, as the UI needs to know what lies
        // under the pointer.
        SDL_GetMouseState(&x, &y);
        _ui->OnWheel(Vec2(x, y), e.wheel.preciseY);
      }
      break;
    default:
      break;
    }
    // Input gets every event, including those already handled above.
    Input::HandleEvent(e);
  }
}

void EventPump::OnKey(const SDL_Event& e) {
  // A held key sends repeats, which would flip pause, overlay or fullscreen back and forth.
  if (e.key.repeat) return;
  const SDL_Keycode key = e.key.keysym.sym;
  if (key == SDLK_ESCAPE)
    _pause.ToggleEsc();
  else if (key == SDLK_F3)
    _overlay.Toggle();
  else if (key == SDLK_F11 || (key == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))
    _window.ToggleFullscreen();
}

void EventPump::OnWindow(const SDL_Event& e) {
  if (e.window.windowID != _window.WindowId()) return;
  switch (e.window.event) {
  case SDL_WINDOWEVENT_FOCUS_GAINED:
    _world.SendFocus(true);
    _pause.SetFocusLost(false);
    break;
  case SDL_WINDOWEVENT_FOCUS_LOST:
    _world.SendFocus(false);
    _pause.SetFocusLost(true);
    break;
  case SDL_WINDOWEVENT_MINIMIZED:
  case SDL_WINDOWEVENT_HIDDEN:
    // SDL can report one minimise as both MINIMIZED and HIDDEN; the flag lets only the first send
    // a pause.
    if (!_minimised) _world.SendPause(true);
    _minimised = true;
    break;
  case SDL_WINDOWEVENT_RESTORED:
  case SDL_WINDOWEVENT_SHOWN:
    // A SHOWN without an earlier minimise, as when the window first opens, must not send a resume.
    if (_minimised) _world.SendPause(false);
    _minimised = false;
    break;
  case SDL_WINDOWEVENT_CLOSE:
    _quit = true;
    break;
  default:
    break;
  }
}

} // namespace app
