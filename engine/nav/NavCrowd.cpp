#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/MotionController.h"
#include "engine/physics/PhysicsWorld.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Farther than this from the mesh (across), an agent is not on it: sweeps walk it.
constexpr float kAdoptDistance = 0.5f;
constexpr int kVisited = 16;
// Two agents on the very same spot are pushed apart along a direction of their own.
constexpr float kGoldenAngle = 2.39996323f;
// Neighbours this close count as touching: a walk doesn't go into them.
constexpr float kTouchGap = 0.02f;

Vec3 Planar(const Vec3& v) { return Vec3(v.x, 0, v.z); }

// As PhysicsWorld::LayersCollide answers for a pair, worked out per agent once.
template <class A> void SetLayerBits(const PhysicsWorld& physics, A& a) {
  a.layerBit = a.layer >= 0 && a.layer < 32 ? 1u << a.layer : 0u;
  a.collides = physics.CollidingLayers(a.layer);
}
} // namespace

NavCrowd::NavCrowd() {
  _agents.reserve(256);
  _cellItems.reserve(256);
  _itemOf.reserve(256);
  _cellStart.reserve(1024);
}

NavCrowd::~NavCrowd() = default;

NavCrowd* NavCrowd::Get() {
  World* w = World::Current();
  if (!w) return nullptr;
  if (auto* c = w->System<NavCrowd>()) return c;
  return &w->AddSystem<NavCrowd>();
}

NavCrowd* NavCrowd::Find() {
  World* w = World::Current();
  return w ? w->System<NavCrowd>() : nullptr;
}

void NavCrowd::Shutdown() {
  _agents.clear();
  _goal = nullptr;
  _field.Reset();
}

void NavCrowd::SetEnabled(bool on) {
  if (on == _enabled) return;
  _enabled = on;
  if (!on) ReleaseAll();
}

void NavCrowd::ReleaseAll() {
  if (PhysicsWorld* p = PhysicsWorld::Find())
    for (int i = 0; i < p->ControllerCount(); ++i) p->ControllerAt(i)->SetSurfaceDriven(false);
}

bool NavCrowd::ClaimGoal(SceneObject& goal) {
  if (SceneObject* g = _goal.Get(); g && g->IsActiveInTree() && !g->Destroying()) return g == &goal;
  SetGoal(&goal);
  return true;
}

void NavCrowd::SetGoal(SceneObject* goal) {
  if (goal == _goal.Get()) return;
  _goal = goal;
  _field.Reset();
}

void NavCrowd::BuildFieldNow() {
  const NavMesh* mesh = NavMesh::Current();
  SceneObject* g = _goal.Get();
  if (!mesh || !g) return;
  _field.BuildNow(*mesh, g->GetTransform().Position());
}

bool NavCrowd::FieldDirection(const SceneObject& goal, const Vec3& position, uint64_t poly, float clearance,
                              Vec3& out) const {
  if (!_enabled || &goal != _goal.Get() || !_field.Ready()) return false;
  const NavMesh* mesh = NavMesh::Current();
  if (!mesh || mesh->BuildId() != _field.MeshBuild()) return false;
  if (!poly) {
    dtPolyRef ref = 0;
    float nearest[3];
    const Vec3& ext = mesh->Settings().searchExtents;
    if (dtStatusFailed(mesh->DetourQuery()->findNearestPoly(&position.x, &ext.x, mesh->DetourFilter(), &ref, nearest)))
      return false;
    poly = ref;
  }
  return _field.Direction(position, poly, goal.GetTransform().Position(), clearance, out);
}

void NavCrowd::StepField(const NavMesh& mesh) {
  SceneObject* g = _goal.Get();
  if (!g) return;
  if (_field.MeshBuild() != 0 && _field.MeshBuild() != mesh.BuildId()) _field.Reset();
  if (!_field.Building()) {
    const Vec3 at = g->GetTransform().Position();
    dtPolyRef ref = 0;
    float nearest[3];
    const Vec3& ext = mesh.Settings().searchExtents;
    if (dtStatusFailed(mesh.DetourQuery()->findNearestPoly(&at.x, &ext.x, mesh.DetourFilter(), &ref, nearest)) ||
        !ref || (ref == _field.GoalPolygon() && _field.DoorRevision() == mesh.DoorRevision()))
      return;
    if (!_field.Start(mesh, at)) return;
  }
  _field.Advance(_fieldBudget);
}

void NavCrowd::LateStep(float gameDt, float) {
  if (!_enabled || gameDt <= 0) return;
  const NavMesh* mesh = NavMesh::Current();
  PhysicsWorld* physics = PhysicsWorld::Find();
  if (!physics) return;
  if (!mesh) {
    // The mesh went away: the agents driven until now walk by sweeps from this frame on.
    if (_agentCount > 0)
      for (int i = 0; i < physics->ControllerCount(); ++i)
        if (MotionController* mc = physics->ControllerAt(i); mc->SurfaceDriven()) {
          mc->SetSurfaceDriven(false);
          mc->StepMotion(gameDt);
        }
    _agentCount = 0;
    return;
  }
  StepField(*mesh);
  Gather(*mesh, *physics, gameDt);
  if (_agentCount == 0) return;
  BuildGrid();
  Walk(*mesh, gameDt);
  for (int pass = 0; pass < _passes; ++pass) {
    BuildGrid();
    Separate(*mesh);
  }
  Place(*mesh, gameDt);
}

bool NavCrowd::Adopt(const NavMesh& mesh, MotionController& mc, Agent& a) const {
  // The mesh keeps its own agent radius away from walls and props; a wider agent would rub into
  // them, so it keeps to sweeps.
  if (a.radius > mesh.Settings().agentRadius + 0.05f) return false;
  const Vec3 feet = mc.GetTransform().Position();
  dtPolyRef ref = 0;
  Vec3 nearest(0);
  const Vec3& ext = mesh.Settings().searchExtents;
  if (dtStatusFailed(mesh.DetourQuery()->findNearestPoly(&feet.x, &ext.x, mesh.DetourFilter(), &ref, &nearest.x)) ||
      !ref)
    return false;
  if (glm::length(Planar(nearest - feet)) > kAdoptDistance) return false;
  a.poly = ref;
  a.position = nearest;
  return true;
}

// The agents first, in the collision world's order, then the other controllers that push them.
void NavCrowd::Gather(const NavMesh& mesh, PhysicsWorld& physics, float dt) {
  _agents.clear();
  const int n = physics.ControllerCount();
  for (int i = 0; i < n; ++i) {
    MotionController& mc = *physics.ControllerAt(i);
    if (!mc.NavAgent()) continue;
    Agent a{&mc, Vec3(0), Vec3(0), Vec3(0), mc.SurfacePolygon(), mc.ScaledRadius(), mc.Layer(), false, false, 0, 0};
    SetLayerBits(physics, a);
    a.fresh = !mc.SurfaceDriven() || mc.MovedFromOutside() || !a.poly;
    if (a.fresh) {
      const bool was = mc.SurfaceDriven();
      if (!Adopt(mesh, mc, a)) {
        // Off the mesh: it walks by sweeps; this frame's step was skipped if we drove it until now.
        mc.SetSurfaceDriven(false);
        if (was) mc.StepMotion(dt);
        continue;
      }
      mc.SetSurfaceDriven(true);
    } else {
      a.position = mc.GetTransform().Position();
    }
    a.start = a.position;
    _agents.push_back(a);
  }
  _agentCount = static_cast<int>(_agents.size());
  for (int i = 0; i < n; ++i) {
    MotionController& mc = *physics.ControllerAt(i);
    if (mc.NavAgent() && mc.SurfaceDriven()) continue;
    const Vec3 p = mc.GetTransform().Position();
    Agent& a = _agents.emplace_back(Agent{&mc, p, p, Vec3(0), 0, mc.ScaledRadius(), mc.Layer(), true, false, 0, 0});
    SetLayerBits(physics, a);
  }
}

bool NavCrowd::MoveOnSurface(const NavMesh& mesh, Agent& a, const Vec3& to) const {
  dtPolyRef visited[kVisited];
  int count = 0;
  Vec3 result(0);
  if (dtStatusFailed(mesh.DetourQuery()->moveAlongSurface(a.poly, &a.position.x, &to.x, mesh.DetourFilter(), &result.x,
                                                          visited, &count, kVisited)) ||
      count == 0)
    return false;
  a.poly = visited[count - 1];
  a.position = result;
  return true;
}

// Each agent walks as far as its movement takes it along the mesh, except into a neighbour it
// touches: that part of the move is dropped, as a capsule would be stopped by another.
void NavCrowd::Walk(const NavMesh& mesh, float dt) {
  for (int i = 0; i < _agentCount; ++i) {
    Agent& a = _agents[static_cast<size_t>(i)];
    // A freshly adopted agent was walked by its own step already this frame.
    if (a.fresh) continue;
    Vec3 move = Planar(a.controller->Movement()) * dt;
    if (glm::dot(move, move) <= 1e-12f) continue;
    ForNeighbours(i, kTouchGap, [&](const Near&, const Vec3& away, float) {
      const float into = -glm::dot(move, away);
      if (into > 0) move += away * into;
    });
    if (glm::dot(move, move) > 1e-12f && MoveOnSurface(mesh, a, a.position + move)) MovedInGrid(i);
  }
}

int NavCrowd::CellHash(int cx, int cz) const {
  const uint32_t h = static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cz) * 19349663u;
  return static_cast<int>(h & _bucketMask);
}

void NavCrowd::BuildGrid() {
  float widest = 0.25f;
  for (const Agent& a : _agents) widest = std::max(widest, a.radius);
  _cellSize = 2 * widest + kTouchGap;
  size_t buckets = 64;
  while (buckets < _agents.size() * 2) buckets *= 2;
  _bucketMask = static_cast<uint32_t>(buckets - 1);
  _cellStart.assign(buckets + 1, 0);
  _cellItems.resize(_agents.size());
  _itemOf.resize(_agents.size());
  for (const Agent& a : _agents) ++_cellStart[static_cast<size_t>(CellOf(a.position))];
  for (size_t b = 1; b < buckets; ++b) _cellStart[b] += _cellStart[b - 1];
  _cellStart[buckets] = static_cast<int>(_agents.size());
  // Filled from the back, each bucket counting down from its end: it ends up listing its agents
  // in order, between its start and the next bucket's.
  for (size_t i = _agents.size(); i-- > 0;) {
    const Agent& a = _agents[i];
    const int at = --_cellStart[static_cast<size_t>(CellOf(a.position))];
    _cellItems[static_cast<size_t>(at)] = {a.position, a.radius, a.layerBit, static_cast<int>(i), a.fixed};
    _itemOf[i] = at;
  }
}

void NavCrowd::MovedInGrid(int i) {
  const size_t at = static_cast<size_t>(_itemOf[static_cast<size_t>(i)]);
  _cellItems[at].position = _agents[static_cast<size_t>(i)].position;
}

int NavCrowd::CellOf(const Vec3& p) const {
  return CellHash(static_cast<int>(std::floor(p.x / _cellSize)), static_cast<int>(std::floor(p.z / _cellSize)));
}

template <class F> void NavCrowd::ForNeighbours(int i, float gap, F&& f) const {
  const Agent& a = _agents[static_cast<size_t>(i)];
  const int cx = static_cast<int>(std::floor(a.position.x / _cellSize));
  const int cz = static_cast<int>(std::floor(a.position.z / _cellSize));
  // Far cells can share a bucket: each bucket is looked at once.
  int seen[9];
  int seenCount = 0;
  for (int dz = -1; dz <= 1; ++dz)
    for (int dx = -1; dx <= 1; ++dx) {
      const int bucket = CellHash(cx + dx, cz + dz);
      if (std::find(seen, seen + seenCount, bucket) != seen + seenCount) continue;
      seen[seenCount++] = bucket;
      const size_t h = static_cast<size_t>(bucket);
      const Near* const end = _cellItems.data() + _cellStart[h + 1];
      for (const Near* b = _cellItems.data() + _cellStart[h]; b != end; ++b) {
        const int j = b->index;
        if (j == i) continue;
        const float reach = a.radius + b->radius + gap;
        const Vec3 d = Planar(a.position - b->position);
        const float d2 = glm::dot(d, d);
        if (d2 >= reach * reach || std::abs(a.position.y - b->position.y) > kFloorGap) continue;
        if (b->layerBit != 0 && !(a.collides & b->layerBit)) continue;
        const float dist = std::sqrt(d2);
        Vec3 dir;
        if (dist > 1e-4f) {
          dir = d / dist;
        } else {
          const float angle = kGoldenAngle * static_cast<float>(i < j ? i : j) + (i < j ? 0.0f : 3.14159265f);
          dir = Vec3(std::cos(angle), 0, std::sin(angle));
        }
        f(*b, dir, reach - gap - dist);
      }
    }
}

void NavCrowd::Separate(const NavMesh& mesh) {
  for (int i = 0; i < _agentCount; ++i) {
    Agent& a = _agents[static_cast<size_t>(i)];
    a.push = Vec3(0);
    ForNeighbours(i, 0, [&](const Near& b, const Vec3& away, float overlap) {
      if (overlap > 0) a.push += away * (overlap * (b.fixed ? 1.0f : 0.5f));
    });
  }
  for (int i = 0; i < _agentCount; ++i) {
    Agent& a = _agents[static_cast<size_t>(i)];
    const float len = glm::length(a.push);
    if (len < 1e-5f) continue;
    // No more than a radius a pass, so that a packed crowd eases apart instead of jumping.
    const Vec3 push = len > a.radius ? a.push * (a.radius / len) : a.push;
    MoveOnSurface(mesh, a, a.position + push);
  }
}

void NavCrowd::Place(const NavMesh& mesh, float dt) {
  const dtNavMeshQuery* q = mesh.DetourQuery();
  for (int i = 0; i < _agentCount; ++i) {
    Agent& a = _agents[static_cast<size_t>(i)];
    float h = a.position.y;
    if (dtStatusSucceed(q->getPolyHeight(a.poly, &a.position.x, &h))) a.position.y = h;
    a.controller->PlaceOnSurface(a.position, a.poly, (a.position - a.start) / dt);
  }
}

} // namespace engine
