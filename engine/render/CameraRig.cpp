/*
 * Each AfterUpdate refreshes the poses of the active virtual cameras, picks the live one and
 * writes its pose to the brain, blended while a switch is running, with any shake added last.
 * `_shown` remembers the camera of the last update, so a difference from LiveCamera starts a
 * blend. Blend and shake both advance by the unscaled delta given to UpdateBrain.
 */
#include "engine/render/CameraRig.h"

#include "engine/core/Time.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(CameraRig);

namespace {
Ref<CameraRig> g_current;

Quat Slerp(const Quat& a, Quat b, float t) {
  // A quaternion and its negative are the same rotation; a negative dot product means the long way
  // round, so b is flipped to take the shorter arc.
  if (glm::dot(a, b) < 0) b = -b;
  return glm::normalize(glm::slerp(a, b, t));
}
} // namespace

void CameraRig::Configure(const Config& cfg) {
  cfg.Get("_blendTime", BlendTime);
  std::string ease;
  if (cfg.Get("_blendEase", ease) && !ease::FromName(ease, BlendEase))
    cfg.Error("_blendEase", "unknown ease '" + ease + "'; using " + ease::Name(BlendEase));
  _brainConfigured = cfg.Has("_brain");
  cfg.GetRef("_brain", _brain);
  cfg.GetRefs("_cameras", _cameras);
}

void CameraRig::OnEnable() { g_current = this; }

void CameraRig::OnDisable() {
  // Disabling an older rig must not clear a newer one that has since become current.
  if (g_current == this) g_current = nullptr;
}

CameraRig* CameraRig::Current() {
  if (CameraRig* r = g_current.Get(); r && r->IsActiveAndEnabled()) return r;
  World* w = World::Current();
  return w ? w->GetScene().FindFirst<CameraRig>() : nullptr;
}

void CameraRig::Register(VirtualCamera& camera) {
  if (!Contains(camera)) _cameras.emplace_back(&camera);
}

void CameraRig::Unregister(VirtualCamera& camera) {
  std::erase_if(_cameras, [&camera](const Ref<VirtualCamera>& c) { return c.Get() == &camera; });
}

bool CameraRig::Contains(const VirtualCamera& camera) const {
  return std::any_of(_cameras.begin(), _cameras.end(),
                     [&camera](const Ref<VirtualCamera>& c) { return c.Get() == &camera; });
}

VirtualCamera* CameraRig::LiveCamera() const {
  VirtualCamera* best = nullptr;
  for (const Ref<VirtualCamera>& ref : _cameras) {
    VirtualCamera* c = ref.Get();
    if (!c || !c->IsActiveAndEnabled()) continue;
    if (!best || c->Priority() > best->Priority() ||
        (c->Priority() == best->Priority() && c->Recency() > best->Recency()))
      best = c;
  }
  return best;
}

// A configured brain that is missing or gone is not replaced by the rig's own object: that
// would fling the rig (and anything under it) around.
SceneObject* CameraRig::Brain() const { return _brainConfigured ? _brain.Get() : &Object(); }

void CameraRig::SetBrain(SceneObject* brain) {
  _brain = brain;
  _brainConfigured = brain != nullptr;
}

void CameraRig::AfterUpdate() { UpdateBrain(Time::UnscaledDelta()); }

// `_shown` is read before it is replaced, since it decides between cut and blend. When no camera
// is live, `next` is null and empties `_shown`, so the next camera to go live cuts in.
void CameraRig::StartBlend(VirtualCamera* next, SceneObject& brain) {
  // The first camera, or a zero blend time, cuts; otherwise blend from wherever the brain is,
  // which also turns a blend interrupted half-way into a smooth new one.
  _blending = _shown && next && BlendTime > 0;
  _blendElapsed = 0;
  _fromPos = brain.GetTransform().Position();
  _fromRot = brain.GetTransform().Rotation();
  _fromFov = _fov;
  _shown = next;
}

void CameraRig::UpdateBrain(float unscaledDt) {
  // Dead references go first, because the loop below dereferences each entry without a check.
  std::erase_if(_cameras, [](const Ref<VirtualCamera>& c) { return !c; });
  SceneObject* brain = Brain();
  if (!brain) return;
  for (const Ref<VirtualCamera>& c : _cameras)
    if (c->IsActiveAndEnabled()) c->UpdatePose();
  VirtualCamera* live = LiveCamera();
  // This runs before the brain is moved, so StartBlend captures the pose it was left in by the
  // last update.
  if (live != _shown.Get()) StartBlend(live, *brain);
  // Without a live camera the brain stays where it is, `_fov` keeps its value, and the blend and
  // shake clocks stand still.
  if (!live) return;
  float t = 1;
  if (_blending) {
    _blendElapsed += unscaledDt;
    t = ease::Evaluate(BlendEase, _blendElapsed / BlendTime);
    // The frame that reaches the end takes the unblended branch below, so the brain lands exactly
    // on the live pose whatever the ease returns.
    if (_blendElapsed >= BlendTime) _blending = false;
  }
  Transform& b = brain->GetTransform();
  if (_blending) {
    b.SetPositionAndRotation(glm::mix(_fromPos, live->Position(), t), Slerp(_fromRot, live->Rotation(), t));
    // A field of view of 0 means "keep the camera's own" and can't be mixed, so if either end is 0
    // the live value applies at once.
    const bool bothFov = _fromFov > 0 && live->FieldOfView > 0;
    _fov = bothFov ? glm::mix(_fromFov, live->FieldOfView, t) : live->FieldOfView;
  } else {
    b.SetPositionAndRotation(live->Position(), live->Rotation());
    _fov = live->FieldOfView;
  }
  _shakeOffset = Vec3(0);
  if (Shaking()) {
    _shakeElapsed += unscaledDt;
    // The fade is squared: half-way through, a quarter of the amplitude is left. Clamping at 0
    // matters on the last step, where an overshoot would be squared into a positive strength
    // again.
    const float left = std::max(0.0f, 1.0f - _shakeElapsed / _shakeTime);
    const float a = _shakeElapsed * 60.0f;
    // Two waves of unrelated rates read as a jolt, not as a wobble.
    _shakeOffset =
        (b.Right() * std::sin(a * 0.9f) + b.Up() * std::sin(a * 1.37f + 1.3f) * 0.7f) * (_shakeAmplitude * left * left);
    // The pose was written afresh above, so offsets don't add up from frame to frame.
    b.SetPosition(b.Position() + _shakeOffset);
  }
}

void CameraRig::Shake(float amplitude, float seconds) {
  if (amplitude <= 0 || seconds <= 0) return;
  if (Shaking()) {
    // Compares against what is left of the running shake, not its starting strength: amplitude 1
    // at half time counts as 0.25, so a new 0.2 is ignored and a new 0.3 takes over.
    const float left = 1.0f - _shakeElapsed / _shakeTime;
    if (_shakeAmplitude * left * left > amplitude) return;
  }
  _shakeAmplitude = amplitude;
  _shakeTime = seconds;
  _shakeElapsed = 0;
}

} // namespace engine
