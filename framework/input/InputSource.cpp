/*
 * Turns a raw direction from the keys or a callback into the movement that other code reads. Each
 * Update runs ProcessInput, whose primary step picks the source and passes its direction to
 * SetPrimaryMovement, where the camera's turn is applied. In external mode without a callback that
 * step writes nothing, so a movement set from outside holds until it is replaced.
 */
#include "framework/input/InputSource.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

namespace framework {

REGISTER_COMPONENT(InputSource);

void InputSource::Configure(const Config& cfg) {
  cfg.OneOf("provider", provider, {{"keys", Provider::Keys}, {"external", Provider::External}});
  cfg.Get("cameraRelative", cameraRelative);
  cfg.GetRef("camera", camera);
}

void InputSource::OnStart() { Initialize(); }

void InputSource::Update() { ProcessInput(); }

void InputSource::Initialize() {
  if (!camera) camera = Camera::Main();
}

void InputSource::ProcessInput() {
  ReadButtons();
  UpdatePrimaryMovement();
  UpdateSecondaryMovement();
  UpdateShootAxis();
  UpdateCameraRotationAxis();
}

void InputSource::UpdatePrimaryMovement() {
  if (provider == Provider::Keys)
    SetPrimaryMovement(Input::MoveDirection());
  else if (_provider)
    SetPrimaryMovement(_provider());
}

void InputSource::SetPrimaryMovement(Vec2 direction) {
  _primaryMovement = cameraRelative ? ApplyCameraRotation(direction) : direction;
}

void InputSource::SetMovementProvider(std::function<Vec2()> p) {
  _provider = std::move(p);
  provider = Provider::External;
}

void InputSource::SetCamera(Camera* cam, bool relative) {
  camera = cam;
  cameraRelative = relative;
}

Vec2 InputSource::ApplyCameraRotation(Vec2 direction) const {
  const Camera* cam = camera.Get();
  if (!cam) return direction;
  const Transform& t = cam->GetTransform();
  Vec3 forward(t.Forward().x, 0, t.Forward().z);
  // Seen from straight above, forward has almost no length on the ground, and normalizing it would
  // divide by zero.
  if (glm::dot(forward, forward) < 1e-8f) forward = Vec3(t.Up().x, 0, t.Up().z);
  if (glm::dot(forward, forward) < 1e-8f) return direction;
  forward = glm::normalize(forward);
  const Vec3 right(forward.z, 0, -forward.x); // left-handed: right = up x forward
  // With the camera facing +X, forward is (1, 0, 0) and right is (0, 0, -1), so an input of (0, 1)
  // becomes (1, 0).
  const Vec3 ground = right * direction.x + forward * direction.y;
  return Vec2(ground.x, ground.z);
}

} // namespace framework
