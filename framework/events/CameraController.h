#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/events/CameraEvent.h"

namespace engine {
class VirtualCamera;
} // namespace engine

namespace framework {

/// Points the gameplay virtual camera at the character named by camera events: the target is
/// remembered by SetTargetCharacter and followed from StartFollowing until StopFollowing.
class CameraController : public Component, public EventListener<CameraEvent> {
  SCRAPDAYS_COMPONENT(CameraController)
public:
  /// Also turn the camera to face the target while following (default false: the camera keeps
  /// its configured angle, which is how the top-down view looks down on the player).
  bool LookAtTarget = false;

  /// Fields: "_virtualCamera" (object path; default the VirtualCamera on this object),
  /// "_lookAtTarget".
  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const CameraEvent& e) override;

  SceneObject* Target() const { return _target.Get(); }
  bool Following() const { return _following; }

private:
  void Apply();

  Ref<VirtualCamera> _virtualCamera;
  bool _cameraConfigured = false;
  Ref<SceneObject> _target;
  bool _following = false;
};

} // namespace framework
