#pragma once
#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh;

/// The way to one goal from every polygon of a navigation mesh: for each polygon the next one
/// toward the goal and the edge between them, so that any number of walkers chasing the same goal
/// share one search instead of planning a path each. Built by a Dijkstra search over the polygons
/// (cost: distance between polygon centres), a bounded number of polygons per Advance, so that a
/// rebuild is spread over frames; the finished field stays in use until the next one is done.
/// Nothing is allocated once the mesh's tables are made (on the first build for a mesh).
///
/// The field goes only through polygons the mesh's queries take (closed doors are left out); a
/// walker standing on a left-out polygon is still led off it, to the side the goal is reached from.
class NavFlowField {
public:
  NavFlowField();
  ~NavFlowField();

  /// Starts a new field toward `goal` on `mesh` (the old one keeps answering until it is done).
  /// False when the goal is off the mesh.
  bool Start(const NavMesh& mesh, const Vec3& goal);
  /// Settles up to `polygons` more polygons of the field being built; true when it finished now.
  bool Advance(int polygons);
  /// Start and Advance until done (tests, scene load).
  bool BuildNow(const NavMesh& mesh, const Vec3& goal);
  bool Building() const { return _building; }
  /// Whether a finished field answers queries.
  bool Ready() const { return _front.goalPoly != 0; }
  /// The polygon the finished field leads to.
  uint64_t GoalPolygon() const { return _front.goalPoly; }
  /// The polygon the field being built (or else the finished one) leads to.
  uint64_t PendingGoalPolygon() const { return _building ? _back.goalPoly : _front.goalPoly; }
  /// The mesh build the tables were made for.
  uint64_t MeshBuild() const { return _meshBuild; }
  /// The mesh's door revision the finished field was started at: when the mesh's has moved on
  /// since, a door opened or closed and the field should be built again.
  uint64_t DoorRevision() const { return _front.doorRevision; }
  /// Forgets both fields and the tables (the mesh was rebuilt or went away).
  void Reset();

  /// The polygon a field step leads to from `poly`: `poly` itself on the goal's polygon, 0 where
  /// the goal can't be reached from it (or it isn't a polygon of the mesh).
  uint64_t Next(uint64_t poly) const;
  /// Path length estimate from `poly` to the goal; infinite where it can't be reached.
  float Distance(uint64_t poly) const;
  /// The unit planar direction to walk from `position` on `poly` toward `goal` (the live goal
  /// position, used on its own polygon); false where the field doesn't reach `poly`.
  bool Direction(const Vec3& position, uint64_t poly, const Vec3& goal, float clearance, Vec3& out) const;
  /// Every polygon of the mesh, for tests and the overlay.
  int PolygonCount() const { return static_cast<int>(_refs.size()); }
  uint64_t PolygonAt(int index) const { return _refs[static_cast<size_t>(index)]; }
  Vec3 Centre(int index) const { return _centres[static_cast<size_t>(index)]; }

private:
  struct Field {
    std::vector<float> distance;
    std::vector<int> next;
    /// The two ends of the edge toward `next`, per polygon.
    std::vector<Vec3> portalA, portalB;
    uint64_t goalPoly = 0;
    uint64_t doorRevision = 0;
  };
  struct HeapItem {
    float distance;
    int index;
  };
  void MakeTables(const NavMesh& mesh);
  int IndexOf(uint64_t poly) const;
  void Push(float distance, int index);
  HeapItem Pop();

  const dtNavMesh* _mesh = nullptr;
  uint64_t _meshBuild = 0;
  /// Dense polygon index of the first polygon of each tile (-1: no tile there).
  std::vector<int> _tileBase;
  std::vector<uint64_t> _refs;
  std::vector<Vec3> _centres;
  /// Neighbours of polygon i: _links[_linkStart[i] .. _linkStart[i + 1]), with their edges.
  std::vector<int> _linkStart;
  std::vector<int> _links;
  std::vector<Vec3> _linkA, _linkB;
  Field _front, _back;
  std::vector<uint8_t> _settled;
  /// Whether the mesh's queries take polygon i, as it was when the field was started.
  std::vector<uint8_t> _passable;
  std::vector<HeapItem> _heap;
  bool _building = false;
};

} // namespace engine
