#pragma once
#include "engine/core/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class Body;
struct ColliderEntry;

/// A collision volume on its object: a box, sphere or capsule, solid or trigger. It is in the
/// collision world while it is enabled and its object is active; its layer is its object's layer.
/// The object's scale scales the shape (boxes per axis; spheres by the largest axis; capsules'
/// radius by the larger of X and Z and their height by Y).
///
/// JSON: {"type": "Collider", "shape": "box", "center": [0, 1, 0], "size": [1, 2, 1], "isTrigger": true}
///       {"type": "Collider", "size": "shape"}  (a box as large as the object's Shape, see `size`)
///       {"type": "Collider", "shape": "sphere", "radius": 0.5}
///       {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}
class Collider : public Component {
  SCRAPDAYS_COMPONENT(Collider)
protected:
  /// "box", "sphere" or "capsule" (JSON "shape"); box by default.
  ColliderShape _shape = ColliderShape::Box;
  /// Centre of the shape in the object's local space (JSON "center").
  Vec3 _center{0};
  /// Box only: full size along local X, Y and Z (JSON "size"), default 1 x 1 x 1. The word
  /// "shape" instead of a size takes the size of the Shape on the same object (its extents, for
  /// any kind of shape) when the object is created, and the shape's offset as the centre unless
  /// "center" is given; without a Shape it is an error and the box stays 1 x 1 x 1. An omitted
  /// size never looks at the Shape.
  Vec3 _size{1};
  /// Sphere and capsule: radius (JSON "radius"), default 0.5.
  float _radius = 0.5f;
  /// Capsule only: full height along local Y, caps included (JSON "height"), default 2; never
  /// less than twice the radius.
  float _height = 2;
  /// A trigger blocks nothing and reports enter / stay / exit (JSON "isTrigger"), default false.
  bool _isTrigger = false;
  /// Switched on and off often (attack areas): while off it stays in the collision world, left out
  /// of every pair and query by its filter, so that switching costs no allocation (JSON
  /// "keepInWorld"), default false. Colliders of a Body always leave.
  bool _keepInWorld = false;

private:
  bool _sizeFromShape = false;
  bool _centerSet = false;

public:
  Collider();
  ~Collider() override;
  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  ColliderShape Shape() const { return _shape; }
  const Vec3& Center() const { return _center; }
  const Vec3& Size() const { return _size; }
  float Radius() const { return _radius; }
  float Height() const { return _height; }
  bool IsTrigger() const { return _isTrigger; }
  /// Each setter takes effect in the collision world at once (the shape is rebuilt).
  void SetShape(ColliderShape shape);
  void SetCenter(const Vec3& center);
  void SetSize(const Vec3& size);
  void SetRadius(float radius);
  void SetHeight(float height);
  void SetTrigger(bool trigger);

  /// The object's layer.
  int Layer() const;
  /// Centre of the shape in world space.
  Vec3 WorldCenter() const;
  /// Box half extents, or (r, r, r) for a sphere, or (r, height / 2, r) for a capsule, with the
  /// object's scale applied.
  Vec3 ScaledHalfExtents() const;
  float ScaledRadius() const;
  float ScaledHeight() const;
  /// World-space axis-aligned box around the shape.
  void WorldBounds(Vec3& min, Vec3& max) const;
  /// Whether it is in the collision world now.
  bool IsRegistered() const;
  bool KeepsInWorld() const { return _keepInWorld; }
  /// Takes effect the next time it is switched off.
  void SetKeepInWorld(bool keep) { _keepInWorld = keep; }
  /// The enabled Body on this object when this collider is that body's shape, else null.
  Body* AttachedBody() const;
  virtual bool IsController() const { return false; }

protected:
  /// Re-creates the shape in the collision world after a field changed.
  void Rebuild();

private:
  friend class PhysicsWorld;
  std::unique_ptr<ColliderEntry> _entry;
};

} // namespace engine
