#pragma once
#include "app/Namespace.h"

#include <functional>

namespace app {

/// Pauses the game while Esc has paused it or the window has lost focus; tells the pause
/// handler only when the combined state changes.
class PauseControl {
public:
  using Handler = std::function<void(bool paused)>;
  explicit PauseControl(Handler handler) : _handler(std::move(handler)) {}

  void ToggleEsc() { Set(!_esc, _focusLost); }
  void SetFocusLost(bool lost) { Set(_esc, lost); }
  /// The game resumed on its own (the overlay's resume button): forget the pause without
  /// telling the handler, so the next Esc pauses again.
  void Forget() {
    _esc = false;
    _focusLost = false;
  }
  bool Paused() const { return _esc || _focusLost; }

private:
  void Set(bool esc, bool focusLost);
  Handler _handler;
  bool _esc = false;
  bool _focusLost = false;
};

} // namespace app
