#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

/// A pose that only the eye sees: an extra world-space transform applied to every shape of its
/// object and of the children, drawn by both renderers but never seen by colliders, physics or
/// the code that moves the object. Swings, bobs, leans and falls go here, so that they can never
/// change what a weapon hits or where a body stands. A pose under another pose is applied inside
/// it (the outer one last). Switching the pose off, or its object, drops it.
class ShapePose : public Component {
  SCRAPDAYS_COMPONENT(ShapePose)
public:
  void OnEnable() override;
  void OnDisable() override;

  /// The transform applied on the left of the shapes' world matrices (identity: no pose).
  void Set(const Mat4& worldPose) { _pose = worldPose; }
  void Clear() { _pose = Mat4(1); }
  const Mat4& Own() const { return _pose; }
  /// This pose inside the poses above it.
  Mat4 Matrix() const;

  /// A turn of `degrees` about the world axis `axis` through the world point `pivot`.
  static Mat4 Around(const Vec3& pivot, const Vec3& axis, float degrees);

private:
  void BindShapes();
  Mat4 _pose{1};
  Ref<ShapePose> _outer;
};

} // namespace engine
