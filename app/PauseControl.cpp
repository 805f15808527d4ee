/*
 * Combines two pause causes into one state and reports its changes.
 */
#include "app/PauseControl.h"

namespace app {

void PauseControl::Set(bool esc, bool focusLost) {
  bool was = Paused();
  _esc = esc;
  _focusLost = focusLost;
  if (Paused() != was && _handler) _handler(Paused());
}

} // namespace app
