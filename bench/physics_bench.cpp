// Collision-world queries among 2,000 colliders, through our wrappers and as raw Bullet calls side
// by side; one physics frame with walking controllers; allocations counted throughout.
#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {
// With repetitions, the fastest one is the least disturbed by whatever else the machine runs.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
// Counts the ground too: the loop in TheMap starts at 1 and adds the other 1999.
constexpr int kColliders = 2000;
constexpr float kMapHalf = 100; // a 200 x 200 map
constexpr int kProbes = 1024;

struct Map {
  std::unique_ptr<World> world;
  std::vector<Vec3> probes; // query points spread over the map
  LayerMask mask = 0;
};

// Built on the first call and then shared, so what one benchmark leaves in the world the next one
// meets. The seed is fixed, which gives a build the same colliders on each run.
Map& TheMap() {
  static Map m = [] {
    Log::SetConsoleEnabled(false);
    Map map;
    map.world = std::make_unique<World>();
    Scene& scene = map.world->GetScene();
    Rng rng(7);
    SceneObject& ground = scene.Create("Ground");
    ground.SetLayer(Layers::NameToLayer("Ground"));
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.Add<Collider>().SetSize(Vec3(2 * kMapHalf, 1, 2 * kMapHalf));
    // The order matters: `kind` picks both the layer here and the shape below. Number 7 has kind
    // 3, so it becomes a sphere on Triggers and is made a trigger.
    const char* layers[] = {"Obstacles", "Enemies", "Items", "Triggers"};
    for (int i = 1; i < kColliders; ++i) {
      SceneObject& o = scene.Create("C");
      const int kind = i % 4;
      o.SetLayer(Layers::NameToLayer(layers[kind]));
      o.GetTransform().SetPosition(
          Vec3(rng.Range(-kMapHalf, kMapHalf), rng.Range(0.0f, 1.5f), rng.Range(-kMapHalf, kMapHalf)));
      o.GetTransform().SetRotation(math::Euler(0, rng.Range(0.0f, 360.0f), 0));
      auto& c = o.Add<Collider>();
      if (kind == 0) {
        c.SetSize(Vec3(rng.Range(0.5f, 4.0f), rng.Range(0.5f, 3.0f), rng.Range(0.5f, 4.0f)));
      } else if (kind == 1) {
        c.SetShape(ColliderShape::Capsule);
        c.SetRadius(0.4f);
        c.SetHeight(1.8f);
      } else {
        c.SetShape(ColliderShape::Sphere);
        c.SetRadius(rng.Range(0.3f, 1.5f));
        c.SetTrigger(kind == 3);
      }
    }
    for (int i = 0; i < kProbes; ++i)
      map.probes.emplace_back(rng.Range(-kMapHalf, kMapHalf), 1.0f, rng.Range(-kMapHalf, kMapHalf));
    // Leaves out Ground and Triggers, so the masked queries have fewer candidates than those that
    // take all layers.
    map.mask = Layers::Mask({"Obstacles", "Enemies", "Items"});
    // One step after the last collider is placed, so that no benchmark queries a world that has
    // never been stepped.
    map.world->Step(Time::FixedDelta());
    return map;
  }();
  return m;
}

struct Percentiles {
  double p50 = 0, p95 = 0;
};

// Times `n` single calls (outside the benchmark loop) and reads the 50th and 95th percentiles.
template <class F> Percentiles Sample(F&& f, int n = 4000) {
  std::vector<double> ns(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    f(i);
    auto t1 = std::chrono::steady_clock::now();
    ns[static_cast<size_t>(i)] = std::chrono::duration<double, std::nano>(t1 - t0).count();
  }
  std::sort(ns.begin(), ns.end());
  return {ns[static_cast<size_t>(n / 2)], ns[static_cast<size_t>(n * 95 / 100)]};
}

// The index passed to `query` keeps growing and isn't wrapped here, so a query has to bring it
// into range itself, as Probe and Direction do.
template <class F> void Run(benchmark::State& state, F&& query) {
  TheMap();
  for (int i = 0; i < 64; ++i) query(i); // warm the pools and traversal stacks
  int64_t n = 0;
  alloc_count::Scope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(query(static_cast<int>(n++)));
  state.counters["allocs_per_query"] =
      static_cast<double>(allocs.Count()) / static_cast<double>(std::max<int64_t>(n, 1));
  // Runs after allocs_per_query has been worked out, so the sample vector isn't counted there.
  Percentiles p = Sample([&](int i) { benchmark::DoNotOptimize(query(i)); });
  state.counters["p50_ns"] = p.p50;
  state.counters["p95_ns"] = p.p95;
}

// Wraps at 1024: index 1030 gives probe 6.
const Vec3& Probe(int i) { return TheMap().probes[static_cast<size_t>(i) % kProbes]; }
// A level unit vector, one degree further per index: 90 points along z, and 450 does again. Since
// Probe wraps at 1024 and this at 360, a probe and direction pair comes back only after 46080
// calls.
Vec3 Direction(int i) {
  const float a = static_cast<float>(i % 360) * 0.01745329f;
  return Vec3(std::cos(a), 0, std::sin(a));
}

// ---- Overlap sphere (radius 3) ----

// Against the raw call the wrapper takes every layer and triggers too, so that both do the same work.
void BM_OverlapSphere_Wrapper(benchmark::State& state) {
  // Kept outside the lambda and reused, so filling it costs no allocation per query.
  std::array<Collider*, 64> buffer{};
  Run(state, [&](int i) { return Physics::OverlapSphere(Probe(i), 3, buffer, Physics::AllLayers, true); });
}
BENCHMARK(BM_OverlapSphere_Wrapper)->ComputeStatistics("min", Fastest);

void BM_OverlapSphere_WrapperMasked(benchmark::State& state) {
  std::array<Collider*, 32> buffer{};
  Run(state, [&](int i) { return Physics::OverlapSphere(Probe(i), 3, buffer, TheMap().mask); });
}
BENCHMARK(BM_OverlapSphere_WrapperMasked)->ComputeStatistics("min", Fastest);

// Bullet reports contact points, not objects, so this turns points into a number of objects. It
// compares with the last object only, which relies on the points of one object arriving in a row:
// A, A, B counts 2. `query` has to be set before the test.
struct RawContactCount : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* query = nullptr;
  const btCollisionObject* last = nullptr;
  int count = 0;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    // A positive distance means the shapes are near each other but don't touch, which is no
    // overlap.
    if (cp.getDistance() > 0) return 0;
    // The query object can be on either side of the pair, so the other one is picked by
    // comparison.
    const btCollisionObject* other =
        a->getCollisionObject() == query ? b->getCollisionObject() : a->getCollisionObject();
    if (other != last) ++count;
    last = other;
    return 0;
  }
};

void BM_OverlapSphere_RawBullet(benchmark::State& state) {
  TheMap();
  // TheMap has to come first, as it creates the world that is looked up here.
  btDiscreteDynamicsWorld& bw = PhysicsWorld::Find()->BulletWorld();
  btSphereShape sphere(3);
  // Never added to the world; it only carries the shape and position for contactTest. The shape is
  // held by pointer, so the sphere is declared first and outlives it.
  btCollisionObject q;
  q.setCollisionShape(&sphere);
  Run(state, [&](int i) {
    q.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(Probe(i).x, Probe(i).y, Probe(i).z)));
    // Fresh for each query, or the count and last object would carry over.
    RawContactCount cb;
    cb.query = &q;
    bw.contactTest(&q, cb);
    return cb.count;
  });
}
BENCHMARK(BM_OverlapSphere_RawBullet)->ComputeStatistics("min", Fastest);

// ---- Raycast (50 units along the ground) ----

void BM_Raycast_Wrapper(benchmark::State& state) {
  RaycastHit hit;
  // The direction has length 1, so 50 is a distance in units; the raw version gets the same ray by
  // scaling the direction by 50.
  Run(state, [&](int i) { return Physics::Raycast(Probe(i), Direction(i), 50, hit, Physics::AllLayers, true); });
}
BENCHMARK(BM_Raycast_Wrapper)->ComputeStatistics("min", Fastest);

void BM_Raycast_WrapperMasked(benchmark::State& state) {
  RaycastHit hit;
  Run(state, [&](int i) { return Physics::Raycast(Probe(i), Direction(i), 50, hit, TheMap().mask); });
}
BENCHMARK(BM_Raycast_WrapperMasked)->ComputeStatistics("min", Fastest);

void BM_Raycast_RawBullet(benchmark::State& state) {
  TheMap();
  btDiscreteDynamicsWorld& bw = PhysicsWorld::Find()->BulletWorld();
  Run(state, [&](int i) {
    const Vec3 a = Probe(i), b = a + Direction(i) * 50.0f;
    btVector3 from(a.x, a.y, a.z), to(b.x, b.y, b.z);
    // Holds the closest hit found so far, so each ray needs a new one.
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    bw.rayTest(from, to, cb);
    return cb.hasHit();
  });
}
BENCHMARK(BM_Raycast_RawBullet)->ComputeStatistics("min", Fastest);

// ---- Sphere cast (radius 0.5, 50 units) ----

void BM_SphereCast_Wrapper(benchmark::State& state) {
  RaycastHit hit;
  // Probes are at y 1 and the direction is level, so the sphere's underside travels at y 0.5,
  // clear of the ground.
  Run(state,
      [&](int i) { return Physics::SphereCast(Probe(i), 0.5f, Direction(i), 50, hit, Physics::AllLayers, true); });
}
BENCHMARK(BM_SphereCast_Wrapper)->ComputeStatistics("min", Fastest);

void BM_SphereCast_RawBullet(benchmark::State& state) {
  TheMap();
  btDiscreteDynamicsWorld& bw = PhysicsWorld::Find()->BulletWorld();
  btSphereShape sphere(0.5f);
  Run(state, [&](int i) {
    const Vec3 a = Probe(i), b = a + Direction(i) * 50.0f;
    btVector3 from(a.x, a.y, a.z), to(b.x, b.y, b.z);
    btCollisionWorld::ClosestConvexResultCallback cb(from, to);
    const btQuaternion id = btQuaternion::getIdentity();
    // Both transforms have the same rotation, so the sweep is a pure shift from one point to the
    // other.
    bw.convexSweepTest(&sphere, btTransform(id, from), btTransform(id, to), cb);
    return cb.hasHit();
  });
}
BENCHMARK(BM_SphereCast_RawBullet)->ComputeStatistics("min", Fastest);

// ---- A physics frame: N controllers walking among the 2,000 colliders, triggers included ----

void BM_FrameWithWalkers(benchmark::State& state) {
  Map& map = TheMap();
  const int walkers = static_cast<int>(state.range(0));
  Scene& scene = map.world->GetScene();
  std::vector<MotionController*> mcs;
  Rng rng(11);
  for (int i = 0; i < walkers; ++i) {
    SceneObject& o = scene.Create("Walker");
    o.SetLayer(Layers::NameToLayer("Enemies"));
    o.GetTransform().SetPosition(Vec3(rng.Range(-90.0f, 90.0f), 0, rng.Range(-90.0f, 90.0f)));
    auto& mc = o.Add<MotionController>();
    mc.SetRadius(0.4f);
    mc.SetHeight(1.8f);
    // Half the height of 1.8, which puts the capsule's foot at the object's origin, on the ground.
    mc.SetCenter(Vec3(0, 0.9f, 0));
    mcs.push_back(&mc);
  }
  // Two seconds of walking before the count starts, so that first-time allocations stay out of it.
  // Headings turn one degree every 30 frames: at frame 65 walker 10 heads for 12 degrees, at speed
  // 3.
  for (int f = 0; f < 120; ++f) {
    for (size_t i = 0; i < mcs.size(); ++i) mcs[i]->SetMovement(Direction(f / 30 + static_cast<int>(i)) * 3.0f);
    map.world->Step(1.0f / 60);
  }
  int64_t frames = 0;
  alloc_count::Scope allocs;
  for (auto _ : state) {
    const int turn = static_cast<int>(frames++ / 30);
    for (size_t i = 0; i < mcs.size(); ++i) mcs[i]->SetMovement(Direction(turn + static_cast<int>(i)) * 3.0f);
    map.world->Step(1.0f / 60);
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(allocs.Count()) / static_cast<double>(std::max<int64_t>(frames, 1));
  // Read while the walkers still exist, since they take part in the pairs.
  state.counters["trigger_pairs"] = PhysicsWorld::Find()->TriggerPairCount();
  // The map outlives this run. Walkers left behind would add to the next walker count and turn up
  // in later queries.
  for (auto* mc : mcs) Destroy(&mc->Object());
  map.world->Step(1.0f / 60);
}
BENCHMARK(BM_FrameWithWalkers)
    ->ComputeStatistics("min", Fastest)
    ->Arg(0)
    ->Arg(100)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond);

void BM_CountingAllocatorSelfTest(benchmark::State& state) {
  // The allocation figures above mean something only if this holds: a counter that doesn't count
  // would report 0 as well. It is tested once, and the loop merely gives the benchmark something
  // to run.
  bool ok = alloc_count::SelfTest();
  for (auto _ : state) benchmark::DoNotOptimize(ok);
  state.counters["counts_new_and_malloc"] = ok ? 1 : 0;
  if (!ok) state.SkipWithError("counting allocator does not count");
}
BENCHMARK(BM_CountingAllocatorSelfTest)->ComputeStatistics("min", Fastest);
} // namespace

BENCHMARK_MAIN();
