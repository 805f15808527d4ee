#include "game/Base/RotateInCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace game {

REGISTER_COMPONENT(RotateInCamera);

void RotateInCamera::OnEnable() {
  _camera = Camera::Main();
  Align();
}

void RotateInCamera::Align() {
  // A scene without a camera has nothing to face; the billboard keeps its rotation.
  if (const Camera* cam = _camera.Get()) GetTransform().SetForward(cam->GetTransform().Forward());
}

} // namespace game
