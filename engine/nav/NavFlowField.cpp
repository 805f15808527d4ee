/*
 * Runs a Dijkstra search outward from the goal's polygon, so that each polygon reached knows its
 * distance, the next polygon toward the goal and the edge to cross. Start seeds the back field,
 * Advance settles it in slices, and the finished field is swapped to the front, where Next,
 * Distance and Direction read it. Both fields share the index and link tables of one mesh build,
 * which Start remakes when the mesh or its build id differs.
 */
#include "engine/nav/NavFlowField.h"

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
constexpr float kInf = std::numeric_limits<float>::infinity();

Vec3 At(const float* v) { return Vec3(v[0], v[1], v[2]); }

float Cross2(const Vec3& a, const Vec3& b) { return a.x * b.z - a.z * b.x; }

Vec3 Planar(const Vec3& v) { return Vec3(v.x, 0, v.z); }

// Returns false and leaves `out` alone when the planar length is almost zero, so callers can try
// another target.
bool UnitPlanar(const Vec3& v, Vec3& out) {
  const Vec3 p = Planar(v);
  const float len = glm::length(p);
  if (len < 1e-5f) return false;
  out = p / len;
  return true;
}
} // namespace

NavFlowField::NavFlowField() = default;
NavFlowField::~NavFlowField() = default;

// The tables keep their memory, but with no mesh IndexOf finds nothing and the next Start remakes
// them.
void NavFlowField::Reset() {
  _mesh = nullptr;
  _meshBuild = 0;
  _front.goalPoly = 0;
  _back.goalPoly = 0;
  _building = false;
}

// Numbers the polygons of all tiles in one run: if the first tile has 5 and the next 3, polygon 2
// of the second gets index 7. The links of polygon i lie from _linkStart[i] up to _linkStart[i +
// 1].
void NavFlowField::MakeTables(const NavMesh& mesh) {
  const dtNavMesh* m = mesh.DetourMesh();
  _mesh = m;
  _meshBuild = mesh.BuildId();
  _tileBase.assign(static_cast<size_t>(m->getMaxTiles()), -1);
  _refs.clear();
  _centres.clear();
  for (int t = 0; t < m->getMaxTiles(); ++t) {
    const dtMeshTile* tile = m->getTile(t);
    if (!tile || !tile->header) continue;
    _tileBase[static_cast<size_t>(t)] = static_cast<int>(_refs.size());
    const dtPolyRef base = m->getPolyRefBase(tile);
    for (int p = 0; p < tile->header->polyCount; ++p) {
      const dtPoly& poly = tile->polys[p];
      Vec3 c(0);
      for (int v = 0; v < poly.vertCount; ++v) c += At(&tile->verts[poly.verts[v] * 3]);
      _refs.push_back(base | static_cast<dtPolyRef>(p));
      _centres.push_back(poly.vertCount ? c / static_cast<float>(poly.vertCount) : c);
    }
  }
  _linkStart.assign(_refs.size() + 1, 0);
  _links.clear();
  _linkA.clear();
  _linkB.clear();
  for (size_t i = 0; i < _refs.size(); ++i) {
    _linkStart[i] = static_cast<int>(_links.size());
    const dtMeshTile* tile = nullptr;
    const dtPoly* poly = nullptr;
    m->getTileAndPolyByRefUnsafe(_refs[i], &tile, &poly);
    // Off-mesh connections get an empty link range, so the search doesn't go on through them.
    if (poly->getType() != DT_POLYTYPE_GROUND) continue;
    for (unsigned k = poly->firstLink; k != DT_NULL_LINK; k = tile->links[k].next) {
      const dtLink& link = tile->links[k];
      const int n = IndexOf(link.ref);
      if (n < 0) continue;
      Vec3 a = At(&tile->verts[poly->verts[link.edge] * 3]);
      Vec3 b = At(&tile->verts[poly->verts[(link.edge + 1) % poly->vertCount] * 3]);
      // Across a tile border a link holds only part of the edge.
      if (link.side != 0xff && (link.bmin != 0 || link.bmax != 255)) {
        const Vec3 d = b - a;
        // The end is worked out first because it needs the unmoved start. With bmin 51 and bmax
        // 204, a 10 m edge keeps the part from 2 m to 8 m.
        b = a + d * (static_cast<float>(link.bmax) / 255.0f);
        a = a + d * (static_cast<float>(link.bmin) / 255.0f);
      }
      _links.push_back(n);
      _linkA.push_back(a);
      _linkB.push_back(b);
    }
  }
  // The extra entry closes the last polygon's range.
  _linkStart[_refs.size()] = static_cast<int>(_links.size());
  for (Field* f : {&_front, &_back}) {
    f->distance.assign(_refs.size(), kInf);
    f->next.assign(_refs.size(), -1);
    f->portalA.assign(_refs.size(), Vec3(0));
    f->portalB.assign(_refs.size(), Vec3(0));
    f->goalPoly = 0;
  }
  _settled.assign(_refs.size(), 0);
  _passable.assign(_refs.size(), 1);
  _heap.clear();
  // A polygon is settled once, so each link pushes at most once; with the goal's own entry the
  // heap never outgrows this.
  _heap.reserve(_links.size() + 1);
}

// The final comparison turns away a reference with an outdated salt, or a polygon number past its
// tile's end that would land in another tile's range.
int NavFlowField::IndexOf(uint64_t poly) const {
  if (!_mesh || !poly) return -1;
  unsigned salt = 0, it = 0, ip = 0;
  _mesh->decodePolyId(static_cast<dtPolyRef>(poly), salt, it, ip);
  if (it >= _tileBase.size() || _tileBase[it] < 0) return -1;
  const size_t i = static_cast<size_t>(_tileBase[it]) + ip;
  return i < _refs.size() && _refs[i] == poly ? static_cast<int>(i) : -1;
}

bool NavFlowField::Start(const NavMesh& mesh, const Vec3& goal) {
  if (!mesh.IsBuilt()) return false;
  if (_mesh != mesh.DetourMesh() || _meshBuild != mesh.BuildId()) MakeTables(mesh);
  dtPolyRef ref = 0;
  float nearest[3];
  const Vec3& ext = mesh.Settings().searchExtents;
  if (dtStatusFailed(mesh.DetourQuery()->findNearestPoly(&goal.x, &ext.x, mesh.DetourFilter(), &ref, nearest)) || !ref)
    return false;
  const int g = IndexOf(ref);
  if (g < 0) return false;
  std::fill(_back.distance.begin(), _back.distance.end(), kInf);
  std::fill(_back.next.begin(), _back.next.end(), -1);
  std::fill(_settled.begin(), _settled.end(), uint8_t{0});
  const dtQueryFilter& filter = *mesh.DetourFilter();
  // Passability is fixed here for the whole build, so a door that changes midway can't mix two
  // states; the door revision stored below lets the owner notice and start again.
  for (size_t i = 0; i < _refs.size(); ++i) {
    unsigned short flags = 0;
    _mesh->getPolyFlags(static_cast<dtPolyRef>(_refs[i]), &flags);
    _passable[i] = (flags & filter.getIncludeFlags()) != 0 && (flags & filter.getExcludeFlags()) == 0;
  }
  _heap.clear();
  _back.goalPoly = ref;
  _back.doorRevision = mesh.DoorRevision();
  _back.distance[static_cast<size_t>(g)] = 0;
  // The goal's polygon leads to itself, which is how Direction knows to walk straight at the goal.
  _back.next[static_cast<size_t>(g)] = g;
  Push(0, g);
  _building = true;
  return true;
}

void NavFlowField::Push(float distance, int index) {
  _heap.push_back({distance, index});
  // The standard heap keeps the greatest on top, so the comparison is reversed to bring up the
  // nearest. Equal distances go by lower index, which keeps the order repeatable. Pop must use the
  // same comparison.
  std::push_heap(_heap.begin(), _heap.end(), [](const HeapItem& a, const HeapItem& b) {
    return a.distance > b.distance || (a.distance == b.distance && a.index > b.index);
  });
}

NavFlowField::HeapItem NavFlowField::Pop() {
  std::pop_heap(_heap.begin(), _heap.end(), [](const HeapItem& a, const HeapItem& b) {
    return a.distance > b.distance || (a.distance == b.distance && a.index > b.index);
  });
  const HeapItem top = _heap.back();
  _heap.pop_back();
  return top;
}

bool NavFlowField::Advance(int polygons) {
  if (!_building) return false;
  int settled = 0;
  while (!_heap.empty() && settled < polygons) {
    const HeapItem top = Pop();
    const size_t u = static_cast<size_t>(top.index);
    // A shorter way adds a second entry instead of changing the first. A polygon pushed at 7 and
    // then at 5 is settled at 5; the entry at 7 is dropped here and costs no budget.
    if (_settled[u]) continue;
    _settled[u] = 1;
    ++settled;
    for (int k = _linkStart[u]; k < _linkStart[u + 1]; ++k) {
      const size_t n = static_cast<size_t>(_links[static_cast<size_t>(k)]);
      if (_settled[n]) continue;
      const float d = top.distance + glm::distance(_centres[u], _centres[n]);
      if (d >= _back.distance[n]) continue;
      _back.distance[n] = d;
      // The search runs away from the goal, so the way back from n leads to u, through the edge
      // they share.
      _back.next[n] = static_cast<int>(u);
      _back.portalA[n] = _linkA[static_cast<size_t>(k)];
      _back.portalB[n] = _linkB[static_cast<size_t>(k)];
      // A left-out polygon leads off itself but nothing goes on through it.
      if (_passable[n]) Push(d, static_cast<int>(n));
    }
  }
  if (!_heap.empty()) return false;
  // Readers see the old field until this swap, never a half-built one.
  std::swap(_front, _back);
  _building = false;
  return true;
}

bool NavFlowField::BuildNow(const NavMesh& mesh, const Vec3& goal) {
  if (!Start(mesh, goal)) return false;
  while (!Advance(1 << 20)) {}
  return true;
}

uint64_t NavFlowField::Next(uint64_t poly) const {
  const int i = IndexOf(poly);
  if (i < 0 || !Ready()) return 0;
  const int n = _front.next[static_cast<size_t>(i)];
  return n < 0 ? 0 : _refs[static_cast<size_t>(n)];
}

float NavFlowField::Distance(uint64_t poly) const {
  const int i = IndexOf(poly);
  return i < 0 || !Ready() ? kInf : _front.distance[static_cast<size_t>(i)];
}

// Fails for a polygon that is unknown or that the search didn't reach.
bool NavFlowField::Direction(const Vec3& position, uint64_t poly, const Vec3& goal, float clearance, Vec3& out) const {
  const int i = IndexOf(poly);
  if (i < 0 || !Ready()) return false;
  const size_t s = static_cast<size_t>(i);
  const int n = _front.next[s];
  if (n < 0) return false;
  if (n == i) return UnitPlanar(goal - position, out);
  // Through the edge toward the next polygon: straight at the goal where that line crosses the
  // edge (kept `clearance` away from its ends), else at the nearer end.
  Vec3 a = Planar(_front.portalA[s]), b = Planar(_front.portalB[s]);
  const Vec3 p = Planar(position);
  const Vec3 edge = b - a;
  const float len = glm::length(edge);
  if (len > 1e-5f) {
    // The 0.45 limit keeps the ends from crossing: a 1 m edge with clearance 0.6 loses 0.45 at
    // each end and leaves a 0.1 m gap.
    const float keep = std::min(clearance, len * 0.45f);
    const Vec3 along = edge / len;
    a += along * keep;
    b -= along * keep;
  }
  const Vec3 ab = b - a;
  const Vec3 pg = Planar(goal) - p;
  const float denom = Cross2(pg, ab);
  float t;
  if (std::abs(denom) > 1e-6f) {
    // Solves p + toward * pg = a + t * ab. In x and z, from (0, 0) to a goal at (0, 10) with an
    // edge from (-1, 4) to (3, 4), t is 0.25 and toward 0.4: the line crosses ahead, within the
    // edge.
    t = Cross2(a - p, pg) / denom;
    const float toward = Cross2(a - p, ab) / denom;
    if (toward > 0 && t > 0 && t < 1 && UnitPlanar(pg, out)) return true;
  } else {
    const float ab2 = glm::dot(ab, ab);
    // The line runs along the edge or the goal is right here: take the edge's point nearest the
    // agent, or the middle of an edge with no length.
    t = ab2 > 1e-10f ? glm::dot(p - a, ab) / ab2 : 0.5f;
  }
  t = std::clamp(t, 0.0f, 1.0f);
  if (UnitPlanar(a + ab * t - p, out)) return true;
  // Already standing on the crossing point, so head for the next polygon's centre.
  return UnitPlanar(_centres[static_cast<size_t>(n)] - position, out);
}

} // namespace engine
