#pragma once
#include "engine/core/Math.h"

#include <array>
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

/// Where an eye lies seen from the centre of a convex mesh, in the mesh's own space, sorts it
/// into a band of elevation above the mesh's xz plane. A face that points away from every eye in
/// a band cannot be drawn for an eye there (the depth of its plane only adds to that), so it
/// need not be sent. A mesh that turns onto itself (ShapeMesh::turns) is first turned so that
/// the eye lies within half a step of +x, and its bands are cut for that wedge alone.
constexpr int FacingBands = 6;
/// The band, 0 to FacingBands - 1, of an eye at `eye` from the mesh's centre.
int FacingBand(const Vec3& eye);
/// The steps of 2 pi / turns about y (toward +z from +x) that bring `eye` within half a step of
/// +x; 0 when the mesh does not turn onto itself.
int FacingTurn(const Vec3& eye, int turns);

struct IndexRange {
  uint32_t first = 0;
  uint32_t count = 0;
};
/// Appends to `indices`, as BuildFlatMesh laid them out for `mesh`, each band's triangles in
/// turn: those that can face an eye in the band. Returns where each band's lie. For convex
/// meshes around their centre that are seen from one side.
std::array<IndexRange, FacingBands> AppendFacingSets(const ShapeMesh& mesh, std::vector<uint32_t>& indices);

} // namespace engine
