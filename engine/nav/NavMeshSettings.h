#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Layers.h"

#include <string>

namespace engine {

class Config;

/// How walkable areas are split into regions before they become polygons.
enum class NavPartition {
  /// Best polygons, slowest build.
  Watershed = 0,
  /// Fastest build; long thin polygons.
  Monotone = 1,
  /// In between; good for tiles with many small obstacles.
  Layers = 2,
};

/// How a navigation mesh is built and queried. Lengths are in world units. As JSON (the fields of
/// a NavMeshSurface): {"agentRadius": 0.4, "agentHeight": 1.8, "agentMaxClimb": 0.4,
/// "agentMaxSlope": 45, "cellSize": 0.2, "cellHeight": 0.1, "tileSize": 32,
/// "walkableLayers": ["Ground"], "obstacleLayers": ["Default", "Obstacles"], "partition": "watershed",
/// "minRegionArea": 2, "mergeRegionArea": 8, "maxEdgeLength": 12, "maxEdgeError": 0.26,
/// "detailSampleDistance": 1.2, "detailSampleMaxError": 0.1, "searchExtents": [1, 2, 1],
/// "maxSearchNodes": 4096, "maxPathPolygons": 1024, "buildThreads": 0, "boundsMin": [x, y, z],
/// "boundsMax": [x, y, z]}
struct NavMeshSettings {
  /// Agents keep this far from walls and obstacles.
  float agentRadius = 0.4f;
  /// Space an agent needs above the ground.
  float agentHeight = 1.8f;
  /// Highest step an agent walks up.
  float agentMaxClimb = 0.4f;
  /// Steepest walkable slope, in degrees.
  float agentMaxSlope = 45;
  /// Horizontal size of the cells the scene is sampled in; smaller is finer and slower.
  float cellSize = 0.2f;
  /// Vertical size of the cells.
  float cellHeight = 0.1f;
  /// Side of one tile; the mesh is built tile by tile.
  float tileSize = 32;
  /// Static solid colliders on these layers are walked on.
  LayerMask walkableLayers = Layers::Mask({"Ground"});
  /// Static solid colliders on these layers block the way (low ones can be stepped onto).
  LayerMask obstacleLayers = Layers::Mask({"Default", "Obstacles"});
  NavPartition partition = NavPartition::Watershed;
  /// Islands of walkable area smaller than this (units²) are dropped.
  float minRegionArea = 2;
  /// Regions smaller than this (units²) are merged into their neighbours.
  float mergeRegionArea = 8;
  /// Longest polygon edge along a wall.
  float maxEdgeLength = 12;
  /// How far a simplified wall edge may stray from the sampled one.
  float maxEdgeError = 0.26f;
  /// Spacing of the height samples that follow the ground's shape; 0 to follow only the polygons.
  float detailSampleDistance = 1.2f;
  /// How far the detail surface may stray from the sampled ground height.
  float detailSampleMaxError = 0.1f;
  /// Half size of the box in which path ends are looked for on the mesh.
  Vec3 searchExtents{1, 2, 1};
  /// Polygons a path search may visit (1 to 65535).
  int maxSearchNodes = 4096;
  /// Longest path, in polygons.
  int maxPathPolygons = 1024;
  /// Threads the tiles are built on; 0 takes one per core (at most 8). The mesh is the same either way.
  int buildThreads = 0;
  /// Optional box the mesh is built in; by default the bounds of the geometry.
  bool hasBounds = false;
  Vec3 boundsMin{0};
  Vec3 boundsMax{0};

  /// Reads the fields above from a component's configuration; bad values are logged and keep
  /// their defaults.
  void Read(const Config& cfg);
  /// Clamps values the builder can't work with; returns false (with a reason) when it had to.
  bool Sanitize(std::string* reason = nullptr);
};

} // namespace engine
