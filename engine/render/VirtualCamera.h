#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace engine {

class CameraRig;
class SceneObject;

/// A place the camera can be: a pose (its own, or following a target at a world offset, or
/// looking at a target), a priority and an optional field of view. A CameraRig moves its brain to
/// the enabled camera of its own with the highest priority.
class VirtualCamera : public Component {
  SCRAPDAYS_COMPONENT(VirtualCamera)
public:
  /// World offset from the follow target's position to the camera (default (0, 0, 0)).
  Vec3 FollowOffset{0};
  /// Vertical field of view in degrees while this camera is live; 0 keeps the camera's own.
  float FieldOfView = 0;

  /// Fields: "_priority" (int, default 10), "_follow" and "_lookAt" (object paths),
  /// "_followOffset", "_fieldOfView", "_rig" (path of an object with the CameraRig this camera
  /// belongs to; it joins that rig when enabled).
  void Configure(const Config& cfg) override;
  void OnEnable() override;

  int Priority() const { return _priority; }
  /// Higher wins. Raising it also makes this camera the newest among equal priorities.
  void SetPriority(int priority);
  SceneObject* Follow() const { return _follow.Get(); }
  /// The camera keeps `FollowOffset` from this target's position; null: it stays where it is.
  void SetFollow(SceneObject* target) { _follow = target; }
  SceneObject* LookAt() const { return _lookAt.Get(); }
  /// The camera turns to face this target; null: it keeps its own rotation.
  void SetLookAt(SceneObject* target) { _lookAt = target; }

  /// Places this camera's own object after its targets (the rig calls it once per frame).
  void UpdatePose();
  Vec3 Position() const;
  Quat Rotation() const;
  /// Grows each time the camera is enabled or raised; breaks ties between equal priorities.
  uint64_t Recency() const { return _recency; }

private:
  void Touch();

  int _priority = 10;
  uint64_t _recency = 0;
  Ref<SceneObject> _follow;
  Ref<SceneObject> _lookAt;
  Ref<CameraRig> _rig;
};

} // namespace engine
