#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/render/ShapeMesh.h"
#include "engine/scene/Component.h"

#include <string>

namespace engine {

class ShapePose;
class World;

/// What an object looks like: one flat-coloured shape, centred on the object's position plus
/// `offset`, turned and scaled with the object. Any template can carry one.
class Shape : public Component {
  SCRAPDAYS_COMPONENT(Shape)
public:
  /// "box", "cylinder", "disc" (flat on the object's ground plane, for rings and markers),
  /// "sphere", "capsule" or "sprite" (a billboard facing the camera). Default "box".
  ShapeKind kind = ShapeKind::Box;
  /// Full extents in local units: box x/y/z; cylinder, sphere and capsule diameter x and z and
  /// height y; disc diameter x and z; sprite width x and height y. Default 1.
  Vec3 size{1};
  /// "#RRGGBB" or "#RRGGBBAA". Default white. Translucent shapes blend with what lies behind;
  /// on the software renderer each of their triangles costs a scratch surface, so keep them few.
  Vec4 color{1};
  /// Centre relative to the object, in local units. Default (0, 0, 0).
  Vec3 offset{0};
  /// Discs only: inner radius as a fraction of the outer one, 0 for a full disc, up to 0.99 for
  /// a thin ring. Default 0.
  float inner = 0;
  /// Sprites only: the sprite name handed to the sprite drawer (empty: a plain colour quad).
  std::string sprite;
  /// Painter's order: lower orders are drawn first regardless of distance. Ground surfaces use a
  /// low order (-10), markers on the ground a little above it. Default 0; discs default -1.
  int order = 0;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  ~Shape() override;

  /// Changes the form after creation (the mesh is chosen once; set kind, size and inner here).
  void SetShape(ShapeKind newKind, const Vec3& newSize, float newInner = 0);
  void SetSize(const Vec3& s) { SetShape(kind, s, inner); }
  void SetColor(const Vec4& c) { color = c; }
  /// Draws the shape in `tint` (its own alpha kept) for `seconds` of game time, leaving `color`
  /// alone, so the shape's colour comes back by itself however the flash ends. A flash never
  /// outlives a switch-off: a pooled object returns unflashed.
  void Flash(const Vec4& tint, float seconds);
  void ClearFlash() { _flashUntil = 0; }
  bool Flashing() const;
  /// The colour the renderer draws this frame: the flash tint while it lasts, else `color`.
  Vec4 DrawColor() const;
  /// The shared mesh for kind, size and inner (null for sprites).
  const ShapeMesh* Mesh() const { return _mesh; }
  /// The object's world matrix with the offset applied, inside the nearest ShapePose above it.
  Mat4 ModelMatrix() const;
  /// Takes up the nearest ShapePose on this object or above it (done at every enable).
  void FindPose();
  const ShapePose* Pose() const { return _pose.Get(); }
  /// World-space axis-aligned bounds of the shape.
  void WorldBounds(Vec3& outMin, Vec3& outMax) const;
  /// The same, for the ModelMatrix() the caller already holds.
  void WorldBounds(const Mat4& model, Vec3& outMin, Vec3& outMax) const;

  /// Enabled shapes of a world, in the order they were enabled (the renderer's list).
  static const std::vector<Shape*>& Live(const World* world);

private:
  void Remember();
  void Forget();
  const ShapeMesh* _mesh = nullptr;
  bool _orderSet = false;
  bool _listed = false;
  World* _world = nullptr;
  Ref<ShapePose> _pose;
  Vec4 _flashTint{1};
  double _flashUntil = 0;
};

} // namespace engine
