/*
 * Builds SDL key events and remembers the pressed keys, so that the next Tick can send their
 * releases.
 */
#include "app/replay/KeyPresser.h"

#include "engine/input/Input.h"

namespace app {

void KeyPresser::Press(SDL_Scancode key) {
  Send(key, true);
  _held.push_back(key);
}

void KeyPresser::Tick() {
  for (SDL_Scancode k : _held) Send(k, false);
  _held.clear();
}

void KeyPresser::Send(SDL_Scancode key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = key;
  e.key.keysym.sym = SDL_GetKeyFromScancode(key);
  // SDL returns 1 only when the event was queued; a filtered or failed push falls through to
  // Input.
  if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_PushEvent(&e) == 1) return;
  Input::HandleEvent(e);
}

} // namespace app
