#pragma once
#include "engine/core/Math.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/nav/NavPath.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <memory>
#include <vector>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavGeometry;
struct NavMeshParts;

/// Figures from the last build.
struct NavBuildStats {
  int tiles = 0;
  int polygons = 0;
  int triangles = 0; ///< input triangles
  double milliseconds = 0;
};

/// The navigation mesh of the running World, on Recast (building) and Detour (queries). Built from
/// the ground and the static solid colliders of the scene; queried over all areas except the
/// polygons of closed doors (NavDoor). No query allocates: the search state lives in the mesh and
/// the corners go into the caller's NavPath.
class NavMesh : public WorldSystem {
public:
  /// Polygon flags: every walkable polygon has the first; a closed door's polygons the second too,
  /// and the queries leave those out.
  static constexpr unsigned short kWalkableFlag = 1;
  static constexpr unsigned short kClosedDoorFlag = 2;
  /// Door i's polygons have area kFirstDoorArea + i; plain ground has Recast's walkable area (63).
  static constexpr int kFirstDoorArea = 1;
  static constexpr int kMaxDoors = 62;

  NavMesh();
  ~NavMesh() override;

  /// The current world's mesh once one has been built, else null.
  static NavMesh* Current();
  /// Builds from the current scene and makes it the current world's mesh (replacing an older one),
  /// with the scene's NavDoor components (active or not) as its doors, each as open as it is now.
  /// Returns null, with one error line, when nothing walkable was found.
  static NavMesh* BuildFromScene(const NavMeshSettings& settings);

  /// Builds this mesh from geometry; false (logged) when nothing walkable came out of it. The
  /// geometry's doors start closed.
  bool Build(const NavGeometry& geometry, const NavMeshSettings& settings);
  bool IsBuilt() const;
  void Clear();

  /// The mesh point nearest to `point` within `maxDistance`; `out` is written only when one is found.
  bool NearestPoint(const Vec3& point, float maxDistance, Vec3& out) const;
  /// A path from `start` to `end`, each taken to the nearest mesh point within the settings'
  /// search extents. None when either end is off the mesh; partial when the end can't be reached.
  PathStatus FindPath(const Vec3& start, const Vec3& end, NavPath& out) const;

  /// Three corners per triangle of the mesh's surface, for the debug overlay. Reuses `out`.
  void DebugTriangles(std::vector<Vec3>& out) const;
  /// Doors of the last build, in the geometry's order.
  int DoorCount() const { return static_cast<int>(_doorOpen.size()); }
  bool DoorOpen(int door) const;
  /// Polygons the door's box was given (0: its box held no walkable ground).
  int DoorPolygonCount(int door) const;
  /// Opens or closes a door: its polygons are let into the queries or left out of them.
  void SetDoorOpen(int door, bool open);
  /// Changes whenever a door opens or closes, so that what was searched before can be redone.
  uint64_t DoorRevision() const { return _doorRevision; }

  const NavMeshSettings& Settings() const { return _settings; }
  const NavBuildStats& Stats() const { return _stats; }
  /// Changes with every successful build (0 while nothing is built).
  uint64_t BuildId() const { return IsBuilt() ? _buildId : 0; }

  /// The Detour objects underneath, for benchmarks that compare against raw calls.
  const dtNavMesh* DetourMesh() const;
  const dtNavMeshQuery* DetourQuery() const;
  const dtQueryFilter* DetourFilter() const;

private:
  void FindDoorPolygons(int doors);

  std::unique_ptr<NavMeshParts> _parts;
  /// Door i's polygons are _doorPolys[_doorStart[i] .. _doorStart[i + 1]).
  std::vector<int> _doorStart;
  std::vector<uint64_t> _doorPolys;
  std::vector<uint8_t> _doorOpen;
  uint64_t _doorRevision = 0;
  NavMeshSettings _settings;
  NavBuildStats _stats;
  uint64_t _buildId = 0;
};

} // namespace engine
