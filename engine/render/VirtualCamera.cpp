/*
 * Keeps a camera pose that can trail one object and face another, and ranks the camera by priority
 * and then by how lately it was enabled or raised. Configure only stores settings; OnEnable stamps
 * the recency and joins the rig, so the rig reference has to be configured before the camera is
 * enabled. UpdatePose writes the pose into the object's own transform, and Position and Rotation
 * read it back from there.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/CameraRig.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

namespace engine {

REGISTER_COMPONENT(VirtualCamera);

namespace {
// Shared by all cameras and incremented before use: the first stamp is 1, so a camera that was
// never enabled or raised stays at 0, behind every stamped one.
uint64_t g_recency = 0;
}

void VirtualCamera::Configure(const Config& cfg) {
  cfg.Get("_priority", _priority);
  cfg.GetRef("_follow", _follow);
  cfg.GetRef("_lookAt", _lookAt);
  cfg.Get("_followOffset", FollowOffset);
  cfg.Get("_fieldOfView", FieldOfView);
  cfg.GetRef("_rig", _rig);
}

void VirtualCamera::OnEnable() {
  Touch();
  if (CameraRig* rig = _rig.Get()) rig->Register(*this);
}

void VirtualCamera::SetPriority(int priority) {
  // Compared before the new value is stored. From 10, a call with 20 takes a fresh stamp, while 10
  // or 5 keeps the old one, so repeating a priority does not move the camera ahead of its equals.
  if (priority > _priority) Touch();
  _priority = priority;
}

void VirtualCamera::Touch() { _recency = ++g_recency; }

void VirtualCamera::UpdatePose() {
  Transform& t = GetTransform();
  // The follow step comes first because the look direction below is measured from the position it
  // sets.
  if (SceneObject* f = _follow.Get()) t.SetPosition(f->GetTransform().Position() + FollowOffset);
  if (SceneObject* l = _lookAt.Get()) {
    const Vec3 dir = l->GetTransform().Position() - t.Position();
    // A target at practically the camera's own position gives no direction to face, so the
    // previous rotation stays.
    if (glm::length(dir) > 1e-5f) t.SetRotation(math::LookRotation(dir));
  }
}

Vec3 VirtualCamera::Position() const { return GetTransform().Position(); }
Quat VirtualCamera::Rotation() const { return GetTransform().Rotation(); }

} // namespace engine
