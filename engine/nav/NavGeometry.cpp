/*
 * Turns boxes, prisms and scene colliders into one shared vertex and index list, cut into groups
 * that carry bounds and a walkable flag. A shape opens a group, appends its triangles and closes
 * the group, which then measures itself; groups don't nest. AddScene filters the colliders and
 * picks ground or obstacle by layer, and AddCollider turns each into a shape. Doors are stored
 * apart and affect neither triangles nor bounds.
 */
#include "engine/nav/NavGeometry.h"

#include "engine/nav/NavMeshSettings.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
constexpr int kPrismSides = 12;

Vec3 Vertex(const std::vector<float>& v, int i) { return Vec3(v[i * 3], v[i * 3 + 1], v[i * 3 + 2]); }

bool IsStaticSolid(const Collider& c) {
  if (!c.Enabled() || c.Destroying() || !c.Object().IsActiveInTree() || c.IsTrigger() || c.IsController()) return false;
  // An enabled Body rules the collider out; with a disabled one it still counts as static.
  const Body* b = c.Object().Get<Body>();
  return !(b && b->Enabled());
}
} // namespace

int NavGeometry::AddVertex(const Vec3& v) {
  _vertices.insert(_vertices.end(), {v.x, v.y, v.z});
  return VertexCount() - 1;
}

void NavGeometry::AddTriangle(int a, int b, int c, const Vec3& outward) {
  const Vec3 va = Vertex(_vertices, a), vb = Vertex(_vertices, b), vc = Vertex(_vertices, c);
  // Swapping two corners reverses the normal. Corners (0,0,0), (1,0,0), (0,0,1) give (0,-1,0);
  // with `outward` (0,1,0) the dot product is -1, so the last two swap and the normal points up.
  // Recast judges slope by that normal, so ground wound the other way would not be walkable.
  if (glm::dot(glm::cross(vb - va, vc - va), outward) < 0) std::swap(b, c);
  _triangles.insert(_triangles.end(), {a, b, c});
}

void NavGeometry::BeginGroup(bool walkable) {
  Group g;
  g.firstTriangle = static_cast<int>(_triangles.size() / 3);
  g.walkable = walkable;
  _groups.push_back(g);
}

void NavGeometry::EndGroup() {
  Group& g = _groups.back();
  g.triangleCount = static_cast<int>(_triangles.size() / 3) - g.firstTriangle;
  g.min = Vec3(INFINITY);
  g.max = Vec3(-INFINITY);
  for (int t = g.firstTriangle * 3; t < (g.firstTriangle + g.triangleCount) * 3; ++t) {
    const Vec3 v = Vertex(_vertices, _triangles[t]);
    g.min = glm::min(g.min, v);
    g.max = glm::max(g.max, v);
  }
  // An empty group would keep the inverted infinite bounds set above, so it is dropped.
  if (g.triangleCount == 0) _groups.pop_back();
}

void NavGeometry::AddBox(const Mat4& world, const Vec3& half, bool walkable) {
  BeginGroup(walkable);
  int v[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 0, 1 and 2 of i choose the sign of x, y and z: corner 5 (binary 101) is (+x, -y, +z).
    Vec3 local((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    v[i] = AddVertex(Vec3(world * Vec4(local, 1)));
  }
  const Vec3 centre(world[3]);
  // Each face by its four corners (bit patterns of the corner index) and its outward axis.
  const int faces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (auto& f : faces) {
    // Entries 0 and 2 of a face are diagonal corners, so their midpoint is the face's centre, and
    // the way there from the box's centre points outward.
    const Vec3 mid = (Vertex(_vertices, v[f[0]]) + Vertex(_vertices, v[f[2]])) * 0.5f;
    AddTriangle(v[f[0]], v[f[1]], v[f[2]], mid - centre);
    AddTriangle(v[f[0]], v[f[2]], v[f[3]], mid - centre);
  }
  EndGroup();
}

void NavGeometry::AddPrism(const Mat4& world, float radius, float halfHeight, bool walkable) {
  BeginGroup(walkable);
  const int bottomCentre = AddVertex(Vec3(world * Vec4(0, -halfHeight, 0, 1)));
  const int topCentre = AddVertex(Vec3(world * Vec4(0, halfHeight, 0, 1)));
  const Vec3 centre(world[3]);
  int ring[kPrismSides][2];
  for (int i = 0; i < kPrismSides; ++i) {
    const float a = glm::two_pi<float>() * static_cast<float>(i) / kPrismSides;
    const float x = std::cos(a) * radius, z = std::sin(a) * radius;
    ring[i][0] = AddVertex(Vec3(world * Vec4(x, -halfHeight, z, 1)));
    ring[i][1] = AddVertex(Vec3(world * Vec4(x, halfHeight, z, 1)));
  }
  // With w = 0 the translation drops out and only the turned axis is left.
  const Vec3 up = Vec3(world * Vec4(0, 1, 0, 0));
  for (int i = 0; i < kPrismSides; ++i) {
    const int j = (i + 1) % kPrismSides;
    const Vec3 side = (Vertex(_vertices, ring[i][0]) + Vertex(_vertices, ring[j][1])) * 0.5f - centre;
    AddTriangle(ring[i][0], ring[j][0], ring[j][1], side);
    AddTriangle(ring[i][0], ring[j][1], ring[i][1], side);
    AddTriangle(bottomCentre, ring[i][0], ring[j][0], -up);
    AddTriangle(topCentre, ring[i][1], ring[j][1], up);
  }
  EndGroup();
}

void NavGeometry::AddCollider(const Collider& c, bool walkable) {
  // Holds no scale, because the sizes passed along are already scaled.
  const Mat4 pose = glm::translate(Mat4(1.0f), c.WorldCenter()) * glm::mat4_cast(c.GetTransform().Rotation());
  switch (c.Shape()) {
  case ColliderShape::Box:
    AddBox(pose, c.ScaledHalfExtents(), walkable);
    break;
  case ColliderShape::Sphere:
    // Leaves the rotation out, so that the prism stays upright however the sphere is turned.
    AddPrism(glm::translate(Mat4(1.0f), c.WorldCenter()), c.ScaledRadius(), c.ScaledRadius(), walkable);
    break;
  case ColliderShape::Capsule:
    AddPrism(pose, c.ScaledRadius(), c.ScaledHeight() / 2, walkable);
    break;
  }
}

void NavGeometry::AddScene(const Scene& scene, const NavMeshSettings& settings) {
  for (const Collider* c : scene.FindAll<Collider>(false)) {
    if (!IsStaticSolid(*c)) continue;
    const LayerMask bit = Layers::Bit(c->Layer());
    // Ground is tested first: a layer in both masks counts as walkable.
    if (bit & settings.walkableLayers)
      AddCollider(*c, true);
    else if (bit & settings.obstacleLayers)
      AddCollider(*c, false);
  }
}

int NavGeometry::AddDoor(const Mat4& world, const Vec3& half) {
  _doors.push_back({world, half});
  return static_cast<int>(_doors.size()) - 1;
}

void NavGeometry::Clear() {
  _vertices.clear();
  _triangles.clear();
  _groups.clear();
  _doors.clear();
}

bool NavGeometry::HasWalkable() const {
  for (auto& g : _groups)
    if (g.walkable) return true;
  return false;
}

// Without groups the result stays inverted, min at +infinity and max at -infinity, so a caller has
// to check for groups first.
void NavGeometry::Bounds(Vec3& min, Vec3& max) const {
  min = Vec3(INFINITY);
  max = Vec3(-INFINITY);
  for (auto& g : _groups) {
    min = glm::min(min, g.min);
    max = glm::max(max, g.max);
  }
}

} // namespace engine
