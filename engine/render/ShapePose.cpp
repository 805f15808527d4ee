/*
 * Links each pose to the nearest one above it, relinks shapes and poses below on enabling, and
 * multiplies the chain into one matrix.
 */
#include "engine/render/ShapePose.h"

#include "engine/render/Shape.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

REGISTER_COMPONENT(ShapePose);

void ShapePose::OnEnable() {
  SceneObject* parent = Object().Parent();
  // Searching from the parent keeps a pose from becoming its own outer, which would make Matrix()
  // recurse endlessly.
  _outer = parent ? parent->GetInParents<ShapePose>() : nullptr;
  // Shapes enabled before this pose (built earlier in the same template) take it up now.
  BindShapes();
}

// Links stay in place; poses below now multiply by identity here.
void ShapePose::OnDisable() { Clear(); }

void ShapePose::BindShapes() {
  for (Shape* s : Object().GetAllInChildren<Shape>(true)) s->FindPose();
  for (ShapePose* p : Object().GetAllInChildren<ShapePose>(true))
    if (p != this && p->Object().Parent()) p->_outer = p->Object().Parent()->GetInParents<ShapePose>();
}

Mat4 ShapePose::Matrix() const {
  if (const ShapePose* outer = _outer.Get()) return outer->Matrix() * _pose;
  return _pose;
}

Mat4 ShapePose::Around(const Vec3& pivot, const Vec3& axis, float degrees) {
  if (degrees == 0 || glm::dot(axis, axis) < 1e-12f) return Mat4(1);
  // Applied right to left: 90 degrees about y through (1, 0, 0) takes (2, 0, 0) to (1, 0, -1).
  Mat4 m = glm::translate(Mat4(1), pivot);
  m = glm::rotate(m, glm::radians(degrees), glm::normalize(axis));
  return glm::translate(m, -pivot);
}

} // namespace engine
