/*
 * Keeps a world's navigation mesh, answers nearest-point and path queries on it, and opens or
 * closes doors by changing polygon flags. BuildFromScene gathers colliders and doors into
 * geometry; Build turns that into a Detour mesh with a query object and lists the polygons of each
 * door, so that a door can switch later without a rebuild. The path search writes to a query
 * object and a polygon buffer shared by its callers, so FindPath calls on one mesh must not
 * overlap. Build ids and door revisions tell holders of older results that these are out of date.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavDoor.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <vector>

namespace engine {

// Detour takes a point as three floats in a row, so `&v.x` is passed as an array and the path
// corners are written straight into Vec3s. With padding, the second corner would start inside the
// first.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "path corners are written as packed floats");

/// The Detour objects and the search buffers behind a NavMesh.
struct NavMeshParts {
  dtNavMesh* mesh = nullptr;
  dtNavMeshQuery* query = nullptr;
  dtQueryFilter filter;
  // The polygon corridor of FindPath, sized once in Build so that a search needs no allocation.
  mutable std::vector<dtPolyRef> polys;
  ~NavMeshParts() { Free(); }
  void Free() {
    // The query points into the mesh, so it goes first. Both calls accept null, and the pointers
    // are nulled afterwards so that the destructor can follow a Clear without freeing twice.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    query = nullptr;
    mesh = nullptr;
  }
};

NavMesh::NavMesh() : _parts(std::make_unique<NavMeshParts>()) {
  // Every area, every walkable polygon but those of closed doors.
  _parts->filter.setIncludeFlags(kWalkableFlag);
  // Exclusion wins over inclusion: a closed door's flags are 1 | 2 = 3, which match the include
  // flag but are still refused, while an open door's 1 passes.
  _parts->filter.setExcludeFlags(kClosedDoorFlag);
}

// Defined here because the unique_ptr needs the complete NavMeshParts to delete it.
NavMesh::~NavMesh() = default;

NavMesh* NavMesh::Current() {
  World* w = World::Current();
  NavMesh* n = w ? w->System<NavMesh>() : nullptr;
  return n && n->IsBuilt() ? n : nullptr;
}

NavMesh* NavMesh::BuildFromScene(const NavMeshSettings& settings) {
  World* w = World::Current();
  if (!w) {
    Log::Error("Navigation mesh: there is no world to build it for.");
    return nullptr;
  }
  NavMesh* n = w->System<NavMesh>();
  // An existing system is rebuilt in place, so pointers to it stay valid and the build id tells
  // the builds apart.
  if (!n) n = &w->AddSystem<NavMesh>();
  NavGeometry geo;
  geo.AddScene(w->GetScene(), settings);
  // Switched-off doors are marked too: switching one on later closes it.
  std::vector<NavDoor*> doors = w->GetScene().FindAll<NavDoor>(false);
  // Has to come before the numbering, so that a door being destroyed takes up no index.
  std::erase_if(doors, [](const NavDoor* d) { return d->Destroying(); });
  // Doors use areas 1 to 62; a 63rd would get area 63, the one plain ground has.
  if (static_cast<int>(doors.size()) > kMaxDoors) {
    Log::Error("Navigation mesh: {0} doors are more than {1}; the last ones are left out and never block.",
               doors.size(), kMaxDoors);
    for (size_t i = kMaxDoors; i < doors.size(); ++i) doors[i]->Bind(0, -1);
    doors.resize(kMaxDoors);
  }
  // Added in list order, so that door i of the geometry is doors[i] when they are bound below.
  for (const NavDoor* d : doors) geo.AddDoor(d->WorldPose(), d->WorldHalfExtents());
  // Build drops the previous mesh before it tries, so after a failure the doors have no mesh to
  // belong to and are unbound.
  if (!n->Build(geo, settings)) {
    for (NavDoor* d : doors) d->Bind(0, -1);
    return nullptr;
  }
  for (size_t i = 0; i < doors.size(); ++i) {
    const int index = static_cast<int>(i);
    doors[i]->Bind(n->BuildId(), index);
    // The build leaves doors closed, so this changes polygons only for those that are passable
    // now.
    n->SetDoorOpen(index, doors[i]->Passable());
    if (n->DoorPolygonCount(index) == 0)
      Log::Warning("Navigation mesh: the door of '{0}' holds no walkable ground and blocks nothing.",
                   doors[i]->Object().Name());
  }
  // Agents walk on the mesh from the first frame it exists.
  NavCrowd::Get();
  Log::Info("Navigation mesh built: {0} tiles, {1} polygons from {2} triangles in {3:.1f} ms.", n->_stats.tiles,
            n->_stats.polygons, n->_stats.triangles, n->_stats.milliseconds);
  return n;
}

bool NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings) {
  Clear();
  _settings = settings;
  _settings.Sanitize();
  dtNavMesh* mesh = NavMeshBuilder::Build(geometry, _settings, _stats);
  if (!mesh) return false;
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  if (!query || dtStatusFailed(query->init(mesh, _settings.maxSearchNodes))) {
    // `_parts` doesn't own either object yet, so both are freed here; a null query is accepted.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
    Log::Error("Navigation mesh: the path search could not be set up.");
    return false;
  }
  _parts->mesh = mesh;
  _parts->query = query;
  _parts->polys.assign(static_cast<size_t>(_settings.maxPathPolygons), 0);
  FindDoorPolygons(std::min(static_cast<int>(geometry.Doors().size()), kMaxDoors));
  // Counted up only on success and not reset by Clear, so an id from an earlier build doesn't come
  // back.
  ++_buildId;
  return true;
}

// Each door's polygons carry its area, so they are found once here and switched by flags later.
void NavMesh::FindDoorPolygons(int doors) {
  _doorOpen.assign(static_cast<size_t>(doors), 0);
  _doorStart.assign(static_cast<size_t>(doors) + 1, 0);
  _doorPolys.clear();
  if (doors == 0) return;
  const dtNavMesh& nav = *_parts->mesh;
  std::vector<std::vector<uint64_t>> byDoor(static_cast<size_t>(doors));
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    // getTile returns slots, and an unused one has no header.
    if (!tile || !tile->header) continue;
    const dtPolyRef base = nav.getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      // Area 3 gives door 2. Plain ground, area 63, gives 62, which is never below `doors` because
      // that is at most 62.
      const int door = static_cast<int>(tile->polys[p].getArea()) - kFirstDoorArea;
      if (door >= 0 && door < doors) byDoor[static_cast<size_t>(door)].push_back(base | static_cast<dtPolyRef>(p));
    }
  }
  // Packs the lists end to end: with 2, 0 and 3 polygons the starts become {0, 2, 2, 5}, and door
  // 1 gets 2 - 2 = 0 polygons.
  for (int d = 0; d < doors; ++d) {
    const auto& polys = byDoor[static_cast<size_t>(d)];
    _doorPolys.insert(_doorPolys.end(), polys.begin(), polys.end());
    _doorStart[static_cast<size_t>(d) + 1] = static_cast<int>(_doorPolys.size());
  }
}

bool NavMesh::DoorOpen(int door) const {
  return door >= 0 && door < DoorCount() && _doorOpen[static_cast<size_t>(door)] != 0;
}

int NavMesh::DoorPolygonCount(int door) const {
  if (door < 0 || door >= DoorCount()) return 0;
  return _doorStart[static_cast<size_t>(door) + 1] - _doorStart[static_cast<size_t>(door)];
}

void NavMesh::SetDoorOpen(int door, bool open) {
  // A call that changes nothing must not move the revision, or flow fields would be taken for
  // outdated.
  if (!IsBuilt() || door < 0 || door >= DoorCount() || (_doorOpen[static_cast<size_t>(door)] != 0) == open) return;
  _doorOpen[static_cast<size_t>(door)] = open ? 1 : 0;
  const unsigned short flags = open ? kWalkableFlag : kWalkableFlag | kClosedDoorFlag;
  for (int i = _doorStart[static_cast<size_t>(door)]; i < _doorStart[static_cast<size_t>(door) + 1]; ++i)
    _parts->mesh->setPolyFlags(static_cast<dtPolyRef>(_doorPolys[static_cast<size_t>(i)]), flags);
  ++_doorRevision;
}

bool NavMesh::IsBuilt() const { return _parts->query != nullptr; }

void NavMesh::Clear() {
  _parts->Free();
  _stats = NavBuildStats{};
  _doorOpen.clear();
  _doorStart.clear();
  _doorPolys.clear();
  // Paths and fields from before the clear are outdated too, so the revision moves on.
  ++_doorRevision;
}

bool NavMesh::NearestPoint(const Vec3& point, float maxDistance, Vec3& out) const {
  // Written as a negation so that NaN is refused along with negative distances.
  if (!IsBuilt() || !(maxDistance >= 0)) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  Vec3 nearest;
  // Detour reports success with a zero reference when the box holds no polygon, so both are
  // checked.
  if (dtStatusFailed(_parts->query->findNearestPoly(&point.x, extents, &_parts->filter, &ref, &nearest.x)) || !ref)
    return false;
  // The search is a box; the answer has to lie within the distance.
  if (glm::distance(nearest, point) > maxDistance) return false;
  out = nearest;
  return true;
}

PathStatus NavMesh::FindPath(const Vec3& start, const Vec3& end, NavPath& out) const {
  out.Clear();
  if (!IsBuilt()) return PathStatus::None;
  const dtNavMeshQuery& q = *_parts->query;
  const dtQueryFilter* f = &_parts->filter;
  const float* ext = &_settings.searchExtents.x;
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 from, to;
  if (dtStatusFailed(q.findNearestPoly(&start.x, ext, f, &startRef, &from.x)) || !startRef) return PathStatus::None;
  if (dtStatusFailed(q.findNearestPoly(&end.x, ext, f, &endRef, &to.x)) || !endRef) return PathStatus::None;
  int count = 0;
  std::vector<dtPolyRef>& polys = _parts->polys;
  dtStatus st = q.findPath(startRef, endRef, &from.x, &to.x, f, polys.data(), &count, static_cast<int>(polys.size()));
  if (dtStatusFailed(st) || count == 0) return PathStatus::None;
  // The second test also catches a corridor cut off because the polygon buffer was full.
  bool partial = dtStatusDetail(st, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
  // A partial corridor ends short of the end: aim at the nearest point of its last polygon.
  if (partial) {
    const Vec3 wanted = to;
    q.closestPointOnPoly(polys[count - 1], &wanted.x, &to.x, nullptr);
  }
  int corners = 0;
  st = q.findStraightPath(&from.x, &to.x, polys.data(), count, &out.Data()->x, nullptr, nullptr, &corners,
                          out.Capacity());
  if (dtStatusFailed(st) || corners == 0) return PathStatus::None;
  // More corners than the path can hold: the ones that fit are kept, but they stop short of the
  // end.
  if (dtStatusDetail(st, DT_BUFFER_TOO_SMALL)) partial = true;
  // The first corner was the start moved onto the mesh; the path begins at the caller's own
  // position instead. The last corner stays on the mesh.
  out.Data()[0] = start;
  out.SetResult(corners, partial ? PathStatus::Partial : PathStatus::Complete);
  return out.Status();
}

void NavMesh::DebugTriangles(std::vector<Vec3>& out) const {
  out.clear();
  if (!IsBuilt()) return;
  const dtNavMesh& nav = *_parts->mesh;
  for (int i = 0; i < nav.getMaxTiles(); ++i) {
    const dtMeshTile* tile = nav.getTile(i);
    if (!tile || !tile->header) continue;
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      // These are links between two points and have no surface to draw.
      if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) continue;
      const dtPolyDetail& pd = tile->detailMeshes[p];
      for (int j = 0; j < pd.triCount; ++j) {
        // Four bytes per triangle: three corner indices and one of edge flags.
        const unsigned char* t = &tile->detailTris[(pd.triBase + j) * 4];
        for (int k = 0; k < 3; ++k) {
          // Low indices mean the polygon's own corners, the rest its extra detail vertices: with 4
          // corners, index 5 is detail vertex vertBase + 1.
          const float* v = t[k] < poly.vertCount ? &tile->verts[poly.verts[t[k]] * 3]
                                                 : &tile->detailVerts[(pd.vertBase + t[k] - poly.vertCount) * 3];
          out.emplace_back(v[0], v[1], v[2]);
        }
      }
    }
  }
}

// Null while nothing is built, and invalid after the next Build or Clear.
const dtNavMesh* NavMesh::DetourMesh() const { return _parts->mesh; }
const dtNavMeshQuery* NavMesh::DetourQuery() const { return _parts->query; }
const dtQueryFilter* NavMesh::DetourFilter() const { return &_parts->filter; }

} // namespace engine
