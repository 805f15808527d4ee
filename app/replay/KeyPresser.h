#pragma once
#include "app/Namespace.h"

#include <SDL2/SDL.h>
#include <vector>

namespace app {

/// Presses keys for scripts. With a window, the press goes into SDL's queue so the app's own keys
/// (F3, Esc, F11) and the game see it exactly as a real one; headless, it goes straight to Input.
/// A key is held for one frame, so that code reading held keys sees it once.
class KeyPresser {
public:
  /// Presses the key now; it is released at the next Tick.
  void Press(SDL_Scancode key);
  /// Releases every key pressed so far; call once a frame, before this frame's presses.
  void Tick();

private:
  static void Send(SDL_Scancode key, bool down);
  std::vector<SDL_Scancode> _held;
};

} // namespace app
