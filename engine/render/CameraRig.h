#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Ease.h"

#include <vector>

namespace engine {

class SceneObject;
class VirtualCamera;

/// Moves the brain (the object that carries the Camera) to the live virtual camera: the enabled
/// camera of this rig with the highest priority, ties going to the one enabled or raised last.
/// When the live camera changes the brain blends from where it is to the new camera's pose.
///
/// Blends count unscaled time: the game switches cameras around pauses and deaths, and a blend
/// frozen half-way by a time scale of 0 would leave the view between two places.
/// The brain moves in AfterUpdate, after gameplay, routines and tweens have moved its targets.
/// Only cameras registered with this rig (configured, or joined through their "_rig") count.
/// Virtual cameras must not be children of the brain, or moving the brain would move them too.
class CameraRig : public Component {
  SCRAPDAYS_COMPONENT(CameraRig)
public:
  /// Seconds of a blend between two live cameras (default 0.5); 0 cuts at once.
  float BlendTime = 0.5f;
  /// Shape of the blend (default "InOutQuad").
  Ease BlendEase = Ease::InOutQuad;

  /// Fields: "_brain" (object path; default this object; a missing one stops the rig), "_blendTime", "_blendEase"
  /// (name),
  /// "_cameras" (paths of objects with a VirtualCamera).
  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  void AfterUpdate() override;

  /// The rig enabled last that is still live, else the first live rig of the scene; may be null.
  static CameraRig* Current();

  void Register(VirtualCamera& camera);
  void Unregister(VirtualCamera& camera);
  bool Contains(const VirtualCamera& camera) const;
  /// The camera the brain shows (or is blending to) from this frame's update on; null when none
  /// of this rig's cameras is enabled.
  VirtualCamera* LiveCamera() const;
  /// The object moved; null when the configured brain is missing or destroyed.
  SceneObject* Brain() const;
  /// Moves `brain` from now on (null: this rig's own object).
  void SetBrain(SceneObject* brain);
  /// Field of view for the Camera this frame, blended like the pose; 0: keep the camera's own.
  float CurrentFov() const { return _fov; }
  bool IsBlending() const { return _blending; }

  /// Shakes the view: the brain is thrown sideways and up by up to `amplitude` world units, the
  /// shake dying out over `seconds` of unscaled time. A weaker shake never cuts a stronger one
  /// short. The shake is a fixed wave, so a replay shakes the same.
  void Shake(float amplitude, float seconds);
  bool Shaking() const { return _shakeElapsed < _shakeTime; }
  /// The offset this frame's shake adds to the brain.
  Vec3 ShakeOffset() const { return _shakeOffset; }

  /// Moves the brain now by `unscaledDt` of blending (AfterUpdate calls it every frame).
  void UpdateBrain(float unscaledDt);

private:
  void StartBlend(VirtualCamera* next, SceneObject& brain);

  Ref<SceneObject> _brain;
  bool _brainConfigured = false;
  std::vector<Ref<VirtualCamera>> _cameras;
  Ref<VirtualCamera> _shown;
  bool _blending = false;
  float _blendElapsed = 0;
  Vec3 _fromPos{0};
  Quat _fromRot{1, 0, 0, 0};
  float _fromFov = 0;
  float _fov = 0;
  float _shakeAmplitude = 0;
  float _shakeTime = 0;
  float _shakeElapsed = 0;
  Vec3 _shakeOffset{0};
};

} // namespace engine
