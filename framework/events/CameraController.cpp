/*
 * Keeps a remembered target and a following flag, changes them on camera events and pushes the
 * outcome to the virtual camera after each one. It listens only between OnEnable and OnDisable, so
 * events sent while it is disabled leave both unchanged.
 */
#include "framework/events/CameraController.h"

#include "engine/core/Log.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace framework {

REGISTER_COMPONENT(CameraController);

void CameraController::Configure(const Config& cfg) {
  _cameraConfigured = cfg.Has("_virtualCamera");
  cfg.GetRef("_virtualCamera", _virtualCamera);
  cfg.Get("_lookAtTarget", LookAtTarget);
}

void CameraController::OnCreate() {
  if (_cameraConfigured) return; // a bad path was already reported by the config reader
  _virtualCamera = Get<VirtualCamera>();
  if (!_virtualCamera)
    LogError(StaticTypeName, "field '_virtualCamera': no VirtualCamera configured or on this object");
}

void CameraController::OnEnable() { EventBus<CameraEvent>::Add(this); }

void CameraController::OnDisable() { EventBus<CameraEvent>::Remove(this); }

void CameraController::OnEvent(const CameraEvent& e) {
  switch (e.EventType) {
  case CameraEventType::SetTargetCharacter:
    _target = e.Target;
    break;
  case CameraEventType::StartFollowing:
    // An empty target here keeps the remembered one, whereas SetTargetCharacter with an empty
    // target clears it.
    if (e.Target) _target = e.Target;
    _following = true;
    break;
  case CameraEventType::StopFollowing:
    _following = false;
    break;
  }
  Apply();
}

void CameraController::Apply() {
  VirtualCamera* cam = _virtualCamera.Get();
  if (!cam) return;
  // Stopping hands the camera null but keeps _target, so a later StartFollowing can resume without
  // naming it.
  SceneObject* target = _following ? _target.Get() : nullptr;
  cam->SetFollow(target);
  if (LookAtTarget) cam->SetLookAt(target);
}

} // namespace framework
