#include "game/Managers/CameraManager.h"

#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Registry.h"

namespace game {

REGISTER_COMPONENT(CameraManager);

namespace {
void ReadCamera(const Config& cfg, const char* key, Ref<VirtualCamera>& out) {
  if (!cfg.Has(key)) {
    cfg.Error(key, "is not set");
    return;
  }
  cfg.GetRef(key, out);
}
} // namespace

void CameraManager::Configure(const Config& cfg) {
  Singleton<CameraManager>::Configure(cfg);
  ReadCamera(cfg, "_mainGameplayCamera", _mainGameplayCamera);
  ReadCamera(cfg, "_deathCamera", _deathCamera);
  ReadCamera(cfg, "_refillOfferCamera", _refillOfferCamera);
  ReadCamera(cfg, "_refillingCamera", _refillingCamera);
}

void CameraManager::OnStart() { _camera = Camera::Main(); }

Camera* CameraManager::MainCamera() {
  if (!_camera) _camera = Camera::Main();
  return _camera.Get();
}

void CameraManager::ChangeCamera(VirtualCamera* virtualCamera) {
  for (Ref<VirtualCamera>* cam : {&_mainGameplayCamera, &_deathCamera, &_refillOfferCamera, &_refillingCamera})
    if (VirtualCamera* c = cam->Get()) c->SetPriority(c == virtualCamera ? LivePriority : IdlePriority);
}

Vec3 CameraManager::GetDirectionToSeeInCamera(const Vec3& position) {
  Camera* camera = MainCamera();
  if (!camera) return Vec3(0);
  // Right after a camera switch the main camera is still blending over; what the player will
  // see is the pose it is blending to.
  Vec3 eye = camera->GetTransform().Position();
  if (CameraRig* rig = CameraRig::Current(); rig && rig->Brain() == &camera->Object())
    if (VirtualCamera* live = rig->LiveCamera()) eye = live->Position();
  const Vec3 to = eye - position;
  const float length = glm::length(to);
  return length > 1e-6f ? to / length : Vec3(0);
}

} // namespace game
