#pragma once
#include "engine/core/Math.h"
#include "engine/render/Frustum.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

/// A perspective view from its object's position and rotation (looking along the object's
/// forward, +Z). Screen positions are window pixels with the origin at the top-left corner and
/// y growing downwards (as pointer events report them); viewport positions are the same divided
/// by the screen size, so (0, 0) is the top-left corner and (1, 1) the bottom-right.
class Camera : public Component {
  SCRAPDAYS_COMPONENT(Camera)
public:
  /// Vertical field of view in degrees (default 60, clamped to 1..179).
  float fieldOfView = 60.0f;
  /// Distance of the near clipping plane in world units (default 0.3, at least 0.01).
  float nearClip = 0.3f;
  /// Distance of the far clipping plane in world units (default 1000, beyond nearClip).
  float farClip = 1000.0f;

  void Configure(const Config& cfg) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  /// The first enabled camera of the current world whose object is tagged "MainCamera", else the
  /// first enabled camera, else null.
  static Camera* Main();

  /// Screen size in pixels: the one set here, else the game's Screen size.
  Vec2 ScreenSize() const;
  /// Fixes the screen size of this camera (off-screen rendering); a zero size follows Screen again.
  void SetScreenSize(Vec2 size) { _screenSize = size; }
  float Aspect() const;

  Mat4 View() const;
  Mat4 Projection() const { return ProjectionFor(Aspect()); }
  Mat4 ProjectionFor(float aspect) const;
  Mat4 ViewProjection() const { return Projection() * View(); }

  /// (pixel x, pixel y, depth): depth is the distance in front of the camera along its forward;
  /// negative depth means the point is behind the camera and x, y are then meaningless.
  Vec3 WorldToScreen(const Vec3& world) const;
  /// As WorldToScreen, in viewport units (0..1 across the screen).
  Vec3 WorldToViewport(const Vec3& world) const;
  /// The ray from the near plane through a screen pixel.
  Ray ScreenToRay(Vec2 pixel) const;
  /// The ray from the near plane through a viewport point (0..1).
  Ray ViewportToRay(Vec2 viewport) const;

  Frustum GetFrustum() const { return Frustum::FromViewProjection(ViewProjection()); }
  /// True when the axis-aligned box lies inside the view or crosses its edges.
  bool IsVisible(const Vec3& boxMin, const Vec3& boxMax) const;

private:
  Vec2 _screenSize{0};
};

} // namespace engine
