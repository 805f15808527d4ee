/*
 * Enabled cameras are kept in one list with the world current at enabling, from which Main
 * chooses. The rest converts between world space and the screen: View and ProjectionFor build the
 * matrices, WorldToViewport applies them, and ViewportToRay runs them backwards, with y flipped in
 * both directions. The pixel versions only scale by ScreenSize.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {

REGISTER_COMPONENT(Camera);

namespace {
struct LiveCamera {
  Camera* camera;
  World* world;
};
std::vector<LiveCamera>& LiveCameras() {
  static std::vector<LiveCamera> cameras;
  return cameras;
}
void Forget(Camera* c) {
  std::erase_if(LiveCameras(), [c](const LiveCamera& l) { return l.camera == c; });
}
} // namespace

void Camera::Configure(const Config& cfg) {
  cfg.Get("fieldOfView", fieldOfView);
  cfg.Get("nearClip", nearClip);
  cfg.Get("farClip", farClip);
  if (fieldOfView < 1 || fieldOfView > 179 || nearClip < 0.01f || farClip <= nearClip) {
    cfg.Error("fieldOfView/nearClip/farClip", "out of range; clamped");
    fieldOfView = std::clamp(fieldOfView, 1.0f, 179.0f);
    nearClip = std::max(nearClip, 0.01f);
    // A far plane at or before the near one moves to twice the near distance: near 10 and far 5
    // give far 20.
    farClip = std::max(farClip, nearClip * 2);
  }
}

void Camera::OnEnable() {
  // Dropping an existing entry first keeps the camera listed once and moves it to the end, which
  // counts for Main's order.
  Forget(this);
  LiveCameras().push_back({this, World::Current()});
}

void Camera::OnDisable() { Forget(this); }
Camera::~Camera() { Forget(this); }

Camera* Camera::Main() {
  World* w = World::Current();
  Camera* first = nullptr;
  for (const LiveCamera& l : LiveCameras()) {
    if (l.world != w) continue;
    if (l.camera->Object().CompareTag("MainCamera")) return l.camera;
    if (!first) first = l.camera;
  }
  return first;
}

Vec2 Camera::ScreenSize() const {
  if (_screenSize.x >= 1 && _screenSize.y >= 1) return _screenSize;
  return Vec2(Screen::Width(), Screen::Height());
}

float Camera::Aspect() const {
  Vec2 s = ScreenSize();
  return s.x / s.y;
}

Mat4 Camera::View() const {
  const Transform& t = GetTransform();
  // The inverse of placing the camera: translate back first, then undo the rotation. The object's
  // scale is left out.
  return glm::mat4_cast(glm::inverse(t.Rotation())) * glm::translate(Mat4(1.0f), -t.Position());
}

// The public fields can change after Configure, so the limits are applied again here. Far is at
// least twice near: near 10 with far 15 projects with 20.
Mat4 Camera::ProjectionFor(float aspect) const {
  float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  float n = std::max(nearClip, 0.01f);
  float f = std::max(farClip, n * 2);
  return glm::perspectiveLH_ZO(glm::radians(fov), aspect > 0 ? aspect : 1.0f, n, f);
}

Vec3 Camera::WorldToViewport(const Vec3& world) const {
  Vec4 view = View() * Vec4(world, 1.0f);
  Vec4 clip = Projection() * view;
  // Keeps the division finite for a point in the camera's own plane, where w is 0.
  float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return Vec3(clip.x / w * 0.5f + 0.5f, 0.5f - clip.y / w * 0.5f, view.z);
}

Vec3 Camera::WorldToScreen(const Vec3& world) const {
  Vec3 v = WorldToViewport(world);
  Vec2 s = ScreenSize();
  return Vec3(v.x * s.x, v.y * s.y, v.z);
}

Ray Camera::ViewportToRay(Vec2 viewport) const {
  Mat4 inv = glm::inverse(ViewProjection());
  float x = viewport.x * 2.0f - 1.0f;
  float y = 1.0f - viewport.y * 2.0f;
  // This projection maps depth 0 to the near plane and 1 to the far plane, so the ray starts on
  // the near plane, not at the camera's position.
  Vec4 nearP = inv * Vec4(x, y, 0.0f, 1.0f);
  Vec4 farP = inv * Vec4(x, y, 1.0f, 1.0f);
  Vec3 a = Vec3(nearP) / nearP.w;
  Vec3 b = Vec3(farP) / farP.w;
  return Ray{a, math::SafeNormalize(b - a)};
}

Ray Camera::ScreenToRay(Vec2 pixel) const {
  Vec2 s = ScreenSize();
  return ViewportToRay(pixel / s);
}

bool Camera::IsVisible(const Vec3& boxMin, const Vec3& boxMax) const {
  // Sorting each axis lets callers pass the two corners in either order.
  return GetFrustum().Intersects(glm::min(boxMin, boxMax), glm::max(boxMin, boxMax));
}

} // namespace engine
