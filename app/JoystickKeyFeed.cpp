/*
 * Feeds the keyboard or pad direction into the scene's joystick on each call, and releases the
 * stick once when pointer input takes over.
 */
#include "app/JoystickKeyFeed.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/OnScreenJoystick.h"

namespace app {

void JoystickKeyFeed::Apply() {
  if (!_joystick) {
    World* world = World::Current();
    _joystick = world ? world->GetScene().FindFirst<OnScreenJoystick>(false) : nullptr;
    // Nothing has been fed to a newly found stick, so there is nothing to release on it.
    _feeding = false;
  }
  OnScreenJoystick* joystick = _joystick.Get();
  if (!joystick) return;
  if (!Input::PointerMode()) {
    joystick->SetExternalDirection(Input::MoveDirection(), true);
    _feeding = true;
  } else if (_feeding) {
    joystick->SetExternalDirection(Vec2(0), false);
    _feeding = false;
  }
}

} // namespace app
