#include "game/Managers/CameraTargetSetter.h"

#include "engine/core/Log.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/events/CameraEvent.h"

namespace game {

REGISTER_COMPONENT(CameraTargetSetter);

void CameraTargetSetter::OnCreate() {
  _character = Get<Character>();
  _controller = Get<MotionController>();
}

void CameraTargetSetter::OnStart() {
  Character* character = _character.Get();
  if (!character) {
    LogError(StaticTypeName, "field '_character': no Character on this object; the camera keeps its view.");
    return;
  }
  CameraEvent::Trigger(CameraEventType::SetTargetCharacter, &character->Object());
  CameraEvent::Trigger(CameraEventType::StartFollowing, &character->Object());
}

} // namespace game
