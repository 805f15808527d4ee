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
/// the ground and the static solid colliders of the scene; queried over all areas. No query
/// allocates: the search state lives in the mesh and the corners go into the caller's NavPath.
class NavMesh : public WorldSystem {
public:
  NavMesh();
  ~NavMesh() override;

  /// The current world's mesh once one has been built, else null.
  static NavMesh* Current();
  /// Builds from the current scene and makes it the current world's mesh (replacing an older one).
  /// Returns null, with one error line, when nothing walkable was found.
  static NavMesh* BuildFromScene(const NavMeshSettings& settings);

  /// Builds this mesh from geometry; false (logged) when nothing walkable came out of it.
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
  const NavMeshSettings& Settings() const { return _settings; }
  const NavBuildStats& Stats() const { return _stats; }
  /// Changes with every successful build (0 while nothing is built).
  uint64_t BuildId() const { return IsBuilt() ? _buildId : 0; }

  /// The Detour objects underneath, for benchmarks that compare against raw calls.
  const dtNavMesh* DetourMesh() const;
  const dtNavMeshQuery* DetourQuery() const;
  const dtQueryFilter* DetourFilter() const;

private:
  std::unique_ptr<NavMeshParts> _parts;
  NavMeshSettings _settings;
  NavBuildStats _stats;
  uint64_t _buildId = 0;
};

} // namespace engine
