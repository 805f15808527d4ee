#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace engine {

struct ShapeMesh;

/// A corner as the GL world pass sends it: where it is, and the outward normal of the face it
/// closes (in the shape's own space).
struct FlatVertex {
  Vec3 position;
  Vec3 normal;
};
static_assert(sizeof(FlatVertex) == 6 * sizeof(float), "sent to GL as six packed floats");

/// Lays a flat-shaded mesh out so that each triangle's last corner carries the normal of that
/// triangle: the face is then lit once, at that corner, and its colour held across it. Corners
/// stay shared between faces wherever they can (a quad's two halves close on one corner); a
/// corner is copied only where it already closes a face that points elsewhere. The winding of
/// every triangle is kept. `vertices` and `indices` are replaced.
void BuildFlatMesh(const ShapeMesh& mesh, std::vector<FlatVertex>& vertices, std::vector<uint32_t>& indices);

} // namespace engine
