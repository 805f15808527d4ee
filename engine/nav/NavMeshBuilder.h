#pragma once

class dtNavMesh;

namespace engine {

class NavGeometry;
struct NavMeshSettings;
struct NavBuildStats;

/// Turns geometry into a tiled Detour mesh with Recast, one tile at a time.
class NavMeshBuilder {
public:
  /// A new mesh (free it with dtFreeNavMesh), or null with one error line when nothing walkable
  /// came out of the geometry.
  static dtNavMesh* Build(const NavGeometry& geometry, const NavMeshSettings& settings, NavBuildStats& stats);
};

} // namespace engine
