#pragma once
#include "engine/core/Math.h"

#include <vector>

namespace engine {

class Collider;
class Scene;
struct NavMeshSettings;

/// The triangles a navigation mesh is built from, in groups (one per collider) with their bounds.
/// Walkable groups are the ground; obstacle groups carve the ground away where they stand, except
/// where they are low enough to step onto.
class NavGeometry {
public:
  struct Group {
    int firstTriangle = 0;
    int triangleCount = 0;
    Vec3 min{0}, max{0};
    bool walkable = false;
  };
  /// A door's box (see NavDoor): centred and turned by `world`, with half extents `half`.
  struct Door {
    Mat4 world{1.0f};
    Vec3 half{0};
  };

  /// A box with half extents `half`, centred and turned by `world` (translation and rotation).
  void AddBox(const Mat4& world, const Vec3& half, bool walkable);
  /// An upright 12-sided prism around a segment of the local Y axis: stands in for spheres and
  /// capsules, which only matter as obstacles.
  void AddPrism(const Mat4& world, float radius, float halfHeight, bool walkable);
  void AddCollider(const Collider& c, bool walkable);
  /// The static solid colliders of the scene on the settings' walkable and obstacle layers: enabled,
  /// in active objects, not triggers, not controllers, and on objects without an enabled Body.
  void AddScene(const Scene& scene, const NavMeshSettings& settings);
  /// A door box; doors are numbered in the order they are added. They mark the walkable ground
  /// they hold and add none of their own.
  int AddDoor(const Mat4& world, const Vec3& half);
  void Clear();

  const std::vector<float>& Vertices() const { return _vertices; }
  const std::vector<int>& Triangles() const { return _triangles; }
  const std::vector<Group>& Groups() const { return _groups; }
  const std::vector<Door>& Doors() const { return _doors; }
  int VertexCount() const { return static_cast<int>(_vertices.size() / 3); }
  bool Empty() const { return _groups.empty(); }
  bool HasWalkable() const;
  /// Bounds of every group.
  void Bounds(Vec3& min, Vec3& max) const;

private:
  int AddVertex(const Vec3& v);
  /// Adds a triangle wound so that its normal (Recast's convention) points along `outward`.
  void AddTriangle(int a, int b, int c, const Vec3& outward);
  void BeginGroup(bool walkable);
  void EndGroup();

  std::vector<float> _vertices;
  std::vector<int> _triangles;
  std::vector<Group> _groups;
  std::vector<Door> _doors;
};

} // namespace engine
