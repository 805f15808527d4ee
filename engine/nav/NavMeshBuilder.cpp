#include "engine/nav/NavMeshBuilder.h"

#include "engine/core/Log.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSettings.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace engine {

namespace {
constexpr unsigned short kWalkableFlag = NavMesh::kWalkableFlag;

// Recast's warnings and errors, kept per tile (tiles may be built on other threads) and written to
// our log afterwards in tile order; its progress chatter is dropped.
class RecastLog : public rcContext {
public:
  RecastLog() : rcContext(true) {}
  std::vector<std::string> lines;

protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    // The text is copied by its length, since the message buffer belongs to Recast and doesn't
    // outlive the call.
    if (category != RC_LOG_PROGRESS) lines.emplace_back(msg, static_cast<size_t>(len));
  }
};

// What a worker leaves for Build. Null data means there is no tile to add; otherwise the block
// came from Detour's allocator, and Build either hands it to the mesh or releases it with dtFree.
struct TileResult {
  unsigned char* data = nullptr;
  int size = 0;
  int polygons = 0;
  std::vector<std::string> warnings;
};

// The Recast objects of one tile, freed together however the build of the tile ends.
struct TileWork {
  rcHeightfield* solid = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcContourSet* contours = rcAllocContourSet();
  rcPolyMesh* mesh = rcAllocPolyMesh();
  rcPolyMeshDetail* detail = rcAllocPolyMeshDetail();
  ~TileWork() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(chf);
    rcFreeContourSet(contours);
    rcFreePolyMesh(mesh);
    rcFreePolyMeshDetail(detail);
  }
  // Each allocator gives null when memory runs out. The destructor copes with a partly filled set,
  // because Recast's free functions accept null.
  bool Allocated() const { return solid && chf && contours && mesh && detail; }
};

// Converts world units to the cell counts Recast works in. The bounds stay zero here; Build fills
// them in and BuildTile shifts them for its tile.
rcConfig BaseConfig(const NavMeshSettings& s) {
  rcConfig c;
  std::memset(&c, 0, sizeof(c));
  c.cs = s.cellSize;
  c.ch = s.cellHeight;
  c.walkableSlopeAngle = s.agentMaxSlope;
  // Height and radius round up and climb rounds down, so rounding never lets an agent through a
  // tighter gap or up a higher step than asked. With the defaults, 1.8 / 0.1 gives 18 cells of
  // height, 0.4 / 0.1 gives 4 of climb and 0.4 / 0.2 gives 2 of radius.
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(s.maxEdgeLength / c.cs);
  c.maxSimplificationError = s.maxEdgeError / c.cs;
  // Areas are divided by the area of one cell, since Recast counts region sizes in cells.
  c.minRegionArea = static_cast<int>(s.minRegionArea / (c.cs * c.cs));
  c.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (c.cs * c.cs));
  c.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  c.tileSize = static_cast<int>(std::ceil(s.tileSize / c.cs));
  // Each tile is sampled beyond its own edge, by the erosion radius plus 3 cells, so that walls
  // just across the edge shape it as they do in the neighbour. With the defaults the border is 2 +
  // 3 = 5 cells and the grid is 160 + 2 * 5 = 170 cells wide.
  c.borderSize = c.walkableRadius + 3;
  c.width = c.tileSize + c.borderSize * 2;
  c.height = c.width;
  // Recast takes 0 as no height sampling. Spacing finer than 0.9 of a cell is turned into that:
  // with 0.2 cells, 0.1 becomes 0 while 1.2 is kept.
  c.detailSampleDist = s.detailSampleDistance < 0.9f * c.cs ? 0 : s.detailSampleDistance;
  c.detailSampleMaxError = s.detailSampleMaxError;
  return c;
}

bool Overlaps(const NavGeometry::Group& g, const float* bmin, const float* bmax) {
  // Height is ignored, because a tile covers its whole column. Touching edges count as overlap.
  return g.min.x <= bmax[0] && g.max.x >= bmin[0] && g.min.z <= bmax[2] && g.max.z >= bmin[2];
}

// Ground first, obstacles after: where an obstacle's span lands on the ground, the merged span
// takes the obstacle's (unwalkable) area unless its top is within a step of the ground's.
bool Rasterize(RecastLog& ctx, const NavGeometry& geo, const rcConfig& cfg, rcHeightfield& solid,
               std::vector<unsigned char>& areas) {
  for (int pass = 0; pass < 2; ++pass) {
    const bool walkable = pass == 0;
    for (const NavGeometry::Group& g : geo.Groups()) {
      if (g.walkable != walkable || !Overlaps(g, cfg.bmin, cfg.bmax)) continue;
      // Indices refer to the shared vertex array, so only the triangle pointer moves to the group
      // while the full vertex list is passed along.
      const int* tris = geo.Triangles().data() + g.firstTriangle * 3;
      // Triangles start out unwalkable, and only the ground pass marks those within the slope
      // limit. Obstacle triangles keep the null area, as does ground that is too steep.
      areas.assign(static_cast<size_t>(g.triangleCount), RC_NULL_AREA);
      if (walkable)
        rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geo.Vertices().data(), geo.VertexCount(), tris,
                                g.triangleCount, areas.data());
      if (!rcRasterizeTriangles(&ctx, geo.Vertices().data(), geo.VertexCount(), tris, areas.data(), g.triangleCount,
                                solid, cfg.walkableClimb))
        return false;
    }
  }
  return true;
}

// A door's ground gets the door's own area, so that its polygons are its own and no other door's.
// Its footprint is widened by the agent radius, as the ground round an obstacle is eroded, and
// reaches down a step so that ground just under the box's floor counts too.
void MarkDoors(RecastLog& ctx, const NavGeometry& geo, const NavMeshSettings& s, const rcConfig& cfg,
               rcCompactHeightfield& chf) {
  const int doors = std::min(static_cast<int>(geo.Doors().size()), NavMesh::kMaxDoors);
  for (int d = 0; d < doors; ++d) {
    const NavGeometry::Door& door = geo.Doors()[static_cast<size_t>(d)];
    const Vec3 centre(door.world[3]);
    Vec3 axisX = Vec3(door.world[0]), axisZ = Vec3(door.world[2]);
    axisX.y = 0;
    axisZ.y = 0;
    const float lx = glm::length(axisX), lz = glm::length(axisZ);
    if (lx < 1e-6f || lz < 1e-6f) continue; // a door turned on its side has no footprint
    axisX *= (door.half.x + s.agentRadius) / lx;
    axisZ *= (door.half.z + s.agentRadius) / lz;
    float minY = INFINITY, maxY = -INFINITY;
    for (int i = 0; i < 8; ++i) {
      const Vec3 local((i & 1) ? door.half.x : -door.half.x, (i & 2) ? door.half.y : -door.half.y,
                       (i & 4) ? door.half.z : -door.half.z);
      const float y = (door.world * Vec4(local, 1)).y;
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
    const Vec3 corners[4] = {centre - axisX - axisZ, centre + axisX - axisZ, centre + axisX + axisZ,
                             centre - axisX + axisZ};
    float bmin[3] = {INFINITY, 0, INFINITY}, bmax[3] = {-INFINITY, 0, -INFINITY};
    float verts[12];
    for (int i = 0; i < 4; ++i) {
      verts[i * 3] = corners[i].x;
      verts[i * 3 + 1] = centre.y;
      verts[i * 3 + 2] = corners[i].z;
      bmin[0] = std::min(bmin[0], corners[i].x);
      bmin[2] = std::min(bmin[2], corners[i].z);
      bmax[0] = std::max(bmax[0], corners[i].x);
      bmax[2] = std::max(bmax[2], corners[i].z);
    }
    if (bmin[0] > cfg.bmax[0] || bmax[0] < cfg.bmin[0] || bmin[2] > cfg.bmax[2] || bmax[2] < cfg.bmin[2]) continue;
    rcMarkConvexPolyArea(&ctx, verts, 4, minY - std::max(s.agentMaxClimb, 2 * cfg.ch), maxY,
                         static_cast<unsigned char>(NavMesh::kFirstDoorArea + d), chf);
  }
}

bool Partition(RecastLog& ctx, NavPartition p, const rcConfig& cfg, rcCompactHeightfield& chf) {
  switch (p) {
  case NavPartition::Monotone:
    return rcBuildRegionsMonotone(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
  case NavPartition::Layers:
    return rcBuildLayerRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea);
  case NavPartition::Watershed:
    // Leaves the switch for the code below: the watershed method grows regions from a distance
    // field, which must therefore be built first. The other two methods don't need one.
    break;
  }
  return rcBuildDistanceField(&ctx, chf) &&
         rcBuildRegions(&ctx, chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea);
}

// Detour tile data for one tile, or null when the tile has nothing walkable (or failed, logged).
unsigned char* BuildTile(RecastLog& ctx, const NavGeometry& geo, const NavMeshSettings& s, rcConfig cfg, int tx, int ty,
                         std::vector<unsigned char>& areas, int& dataSize, int& polygons) {
  const float tileWorld = static_cast<float>(cfg.tileSize) * cfg.cs;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  cfg.bmin[0] += static_cast<float>(tx) * tileWorld - border;
  cfg.bmin[2] += static_cast<float>(ty) * tileWorld - border;
  cfg.bmax[0] = cfg.bmin[0] + tileWorld + 2 * border;
  cfg.bmax[2] = cfg.bmin[2] + tileWorld + 2 * border;

  TileWork w;
  if (!w.Allocated()) return nullptr;
  if (!rcCreateHeightfield(&ctx, *w.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) return nullptr;
  if (!Rasterize(ctx, geo, cfg, *w.solid, areas)) return nullptr;
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *w.solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *w.solid);
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *w.solid, *w.chf)) return nullptr;
  if (w.chf->spanCount == 0) return nullptr;
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *w.chf)) return nullptr;
  MarkDoors(ctx, geo, s, cfg, *w.chf);
  if (!Partition(ctx, s.partition, cfg, *w.chf)) return nullptr;
  if (!rcBuildContours(&ctx, *w.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *w.contours)) return nullptr;
  if (w.contours->nconts == 0) return nullptr;
  if (!rcBuildPolyMesh(&ctx, *w.contours, cfg.maxVertsPerPoly, *w.mesh)) return nullptr;
  if (!rcBuildPolyMeshDetail(&ctx, *w.mesh, *w.chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *w.detail))
    return nullptr;
  if (w.mesh->npolys == 0) return nullptr;
  // Door polygons start closed; the mesh opens them by the doors' states.
  for (int i = 0; i < w.mesh->npolys; ++i) {
    const int area = w.mesh->areas[i];
    const bool door = area >= NavMesh::kFirstDoorArea && area < NavMesh::kFirstDoorArea + NavMesh::kMaxDoors;
    w.mesh->flags[i] = area == RC_WALKABLE_AREA ? kWalkableFlag
                       : door                   ? static_cast<unsigned short>(kWalkableFlag | NavMesh::kClosedDoorFlag)
                                                : 0;
  }

  dtNavMeshCreateParams p;
  std::memset(&p, 0, sizeof(p));
  p.verts = w.mesh->verts;
  p.vertCount = w.mesh->nverts;
  p.polys = w.mesh->polys;
  p.polyAreas = w.mesh->areas;
  p.polyFlags = w.mesh->flags;
  p.polyCount = w.mesh->npolys;
  p.nvp = w.mesh->nvp;
  p.detailMeshes = w.detail->meshes;
  p.detailVerts = w.detail->verts;
  p.detailVertsCount = w.detail->nverts;
  p.detailTris = w.detail->tris;
  p.detailTriCount = w.detail->ntris;
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentMaxClimb;
  p.tileX = tx;
  p.tileY = ty;
  rcVcopy(p.bmin, w.mesh->bmin);
  rcVcopy(p.bmax, w.mesh->bmax);
  p.cs = cfg.cs;
  p.ch = cfg.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
    ctx.lines.push_back(fmt::format("could not be packed ({0} vertices)", p.vertCount));
    return nullptr;
  }
  polygons = w.mesh->npolys;
  return data;
}

// Spans are rounded up to whole cells above the grid's floor, so a surface sits up to a cell
// higher on the mesh than in the scene unless the grid lines up with it. Line it up with the top of
// the widest walkable collider (the ground), just under it so that rounding can't add a cell.
float GridFloor(const NavGeometry& geo, float minY, float ch) {
  const NavGeometry::Group* widest = nullptr;
  float widestArea = -1;
  for (const NavGeometry::Group& g : geo.Groups()) {
    const float area = (g.max.x - g.min.x) * (g.max.z - g.min.z);
    if (g.walkable && area > widestArea) {
      widest = &g;
      widestArea = area;
    }
  }
  if (!widest) return minY;
  const float top = widest->max.y;
  // The extra cell keeps the floor below minY despite the small upward nudge. For a top at 0, minY
  // -1 and cells of 0.1, that is 10 + 1 cells and a floor of -1.0999; the top then lies 10.999
  // cells up and rounds to 11, only 0.0001 too high.
  const float cells = std::ceil((top - minY) / ch) + 1;
  return top - cells * ch + 0.001f * ch;
}

// Tiles don't depend on each other, so they are built on several threads when there are cores
// for it; each result depends only on the geometry and the settings, never on the threads.
void BuildTiles(const NavGeometry& geo, const NavMeshSettings& s, const rcConfig& cfg, int tw,
                std::vector<TileResult>& out) {
  std::atomic<int> next{0};
  const int count = static_cast<int>(out.size());
  auto work = [&] {
    RecastLog ctx;
    std::vector<unsigned char> areas;
    // Each fetch hands out an index once, so no two threads write the same slot and no lock is
    // needed. Slow tiles don't hold up the other threads.
    for (int i = next++; i < count; i = next++) {
      TileResult& r = out[static_cast<size_t>(i)];
      r.data = BuildTile(ctx, geo, s, cfg, i % tw, i / tw, areas, r.size, r.polygons);
      r.warnings.swap(ctx.lines);
      ctx.lines.clear();
    }
  };
  int threads = s.buildThreads > 0 ? s.buildThreads : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which becomes 1. There are never more threads than tiles:
  // 16 cores and 6 tiles give 6, five in the pool and the calling one.
  threads = std::clamp(threads, 1, std::min(8, count));
  std::vector<std::thread> pool;
  try {
    for (int i = 1; i < threads; ++i) pool.emplace_back(work);
  } catch (const std::exception&) {
    // No more threads to be had: the ones running and this one share the tiles.
  }
  work();
  // The workers refer to this function's locals, so they must end before it returns.
  for (auto& t : pool) t.join();
}

// Smallest number of bits that can number `count` things: 1 needs 0, 6 needs 3 and 8 needs 3.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}
} // namespace

dtNavMesh* NavMeshBuilder::Build(const NavGeometry& geo, const NavMeshSettings& settings, NavBuildStats& stats) {
  const auto started = std::chrono::steady_clock::now();
  stats = NavBuildStats{};
  stats.triangles = static_cast<int>(geo.Triangles().size() / 3);
  if (!geo.HasWalkable()) {
    Log::Error("Navigation mesh: no static solid collider on the walkable layers; nothing was built.");
    return nullptr;
  }
  NavMeshSettings s = settings;
  // Settings may have been changed in code since they were read, so the limits are applied again,
  // to a copy.
  s.Sanitize();
  rcConfig cfg = BaseConfig(s);
  Vec3 bmin, bmax;
  geo.Bounds(bmin, bmax);
  if (s.hasBounds) {
    // The box can only shrink the geometry's bounds, not extend them.
    bmin = glm::max(bmin, s.boundsMin);
    bmax = glm::min(bmax, s.boundsMax);
  }
  bmin.y = GridFloor(geo, bmin.y, cfg.ch);
  rcVcopy(cfg.bmin, &bmin.x);
  rcVcopy(cfg.bmax, &bmax.x);
  int gw = 0, gh = 0;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &gw, &gh);
  // Rounds up to whole tiles: 401 cells at 160 per tile give (401 + 159) / 160 = 3. A grid of no
  // cells still gets one tile.
  const int tw = std::max(1, (gw + cfg.tileSize - 1) / cfg.tileSize);
  const int th = std::max(1, (gh + cfg.tileSize - 1) / cfg.tileSize);
  // Polygon references hold 22 bits for the tile and the polygon within it.
  const int tileBits = std::min(BitsFor(tw * th), 14);
  if (tw * th > (1 << tileBits)) {
    Log::Error("Navigation mesh: {0} x {1} tiles are too many; raise tileSize.", tw, th);
    return nullptr;
  }
  dtNavMeshParams params;
  std::memset(&params, 0, sizeof(params));
  // Origin and tile size must match the offsets in BuildTile, because Detour works out from them
  // which tile a position falls in.
  rcVcopy(params.orig, cfg.bmin);
  params.tileWidth = static_cast<float>(cfg.tileSize) * cfg.cs;
  params.tileHeight = params.tileWidth;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (22 - tileBits);
  dtNavMesh* nav = dtAllocNavMesh();
  if (!nav || dtStatusFailed(nav->init(&params))) {
    dtFreeNavMesh(nav);
    Log::Error("Navigation mesh: the mesh could not be set up.");
    return nullptr;
  }
  std::vector<TileResult> tiles(static_cast<size_t>(tw * th));
  BuildTiles(geo, s, cfg, tw, tiles);
  // Tiles are added in index order whichever thread finished first, which keeps the mesh the same
  // for any number of threads.
  for (size_t i = 0; i < tiles.size(); ++i) {
    TileResult& r = tiles[i];
    const int tx = static_cast<int>(i) % tw, ty = static_cast<int>(i) / tw;
    for (auto& w : r.warnings) Log::Warning("Navigation mesh build, tile ({0}, {1}): {2}", tx, ty, w);
    if (!r.data) continue;
    // The flag makes the mesh own the data, but only once addTile succeeds. A refused tile is
    // still ours to free, and the rest of the mesh is built without it.
    if (r.polygons > params.maxPolys || dtStatusFailed(nav->addTile(r.data, r.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      dtFree(r.data);
      Log::Warning("Navigation mesh build: tile ({0}, {1}) was left out.", tx, ty);
      continue;
    }
    ++stats.tiles;
    stats.polygons += r.polygons;
  }
  stats.milliseconds = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  if (stats.tiles == 0) {
    dtFreeNavMesh(nav);
    Log::Error("Navigation mesh: the walkable colliders left no room for an agent; nothing was built.");
    return nullptr;
  }
  return nav;
}

} // namespace engine
