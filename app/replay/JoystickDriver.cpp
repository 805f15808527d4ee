/*
 * Pushes one direction to the scene's joysticks and reads it from the first one found; a
 * zero-length direction is passed on as not held.
 */
#include "app/replay/JoystickDriver.h"

#include "engine/scene/World.h"
#include "engine/ui/OnScreenJoystick.h"

namespace app {

void JoystickDriver::Set(const Scene& scene, Vec2 direction) {
  const bool held = glm::length(direction) > 0;
  for (OnScreenJoystick* j : scene.FindAll<OnScreenJoystick>(false)) j->SetExternalDirection(direction, held);
}

Vec2 JoystickDriver::Read(const Scene& scene) {
  const OnScreenJoystick* j = scene.FindFirst<OnScreenJoystick>(true);
  return j ? j->Direction() : Vec2(0);
}

} // namespace app
