// Navigation mesh: building a 200 x 200 map with about 200 obstacles, and NearestPoint / FindPath
// through our wrappers and as raw Detour calls side by side, with percentiles and allocations.
#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <vector>

using namespace engine;

namespace {
// With repetitions, the fastest one is the least disturbed by whatever else the machine runs.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }
constexpr float kMapHalf = 100;
constexpr int kObstacles = 200;
// Serves both the start/end pairs and the probes, so the single wrap by kPairs in Run keeps an
// index inside each of the three vectors.
constexpr int kPairs = 512;

// `pos` is the middle of the box: the ground, 1 thick, is put at y -0.5 and so has its top at y 0.
// Yaw is in degrees about the vertical axis.
void Box(Scene& scene, const char* layer, const Vec3& pos, const Vec3& size, float yaw) {
  SceneObject& o = scene.Create("Box");
  o.SetLayer(Layers::NameToLayer(layer));
  o.GetTransform().SetPosition(pos);
  o.GetTransform().SetRotation(math::Euler(0, yaw, 0));
  o.Add<Collider>().SetSize(size);
}

// The world owns the scene the mesh was built from and has to live as long as the queries do;
// `mesh` is a plain pointer that this struct doesn't free.
struct Map {
  std::unique_ptr<World> world;
  NavMesh* mesh = nullptr;
  std::vector<Vec3> starts, ends, probes;
};

// Built on the first call and shared by all benchmarks here, so whoever times something calls it
// before the clock starts. The generator has a fixed seed: a given build lays out the same map on
// each run.
Map& TheMap() {
  static Map m = [] {
    Log::SetConsoleEnabled(false);
    Map map;
    map.world = std::make_unique<World>();
    Scene& scene = map.world->GetScene();
    Rng rng(3);
    Box(scene, "Ground", Vec3(0, -0.5f, 0), Vec3(2 * kMapHalf, 1, 2 * kMapHalf), 0);
    for (int i = 0; i < kObstacles; ++i) {
      const bool low = i % 10 == 0; // curbs and crates an agent steps onto
      const Vec3 size(rng.Range(1.0f, 8.0f), low ? 0.3f : rng.Range(1.0f, 4.0f), rng.Range(1.0f, 8.0f));
      // Half the height as y stands the box on the ground's top, at y 0.
      const Vec3 pos(rng.Range(-kMapHalf, kMapHalf), size.y / 2, rng.Range(-kMapHalf, kMapHalf));
      Box(scene, "Obstacles", pos, size, rng.Range(0.0f, 90.0f));
    }
    map.mesh = NavMesh::BuildFromScene(NavMeshSettings{});
    // Path ends taken onto the mesh, so that every query has work to do.
    while (static_cast<int>(map.starts.size()) < kPairs) {
      Vec3 a, b;
      // A pair is kept only if both ends land on the mesh, which keeps `starts` and `ends` the
      // same length; a miss drops the pair and draws again. The range stops 5 units short of the
      // map's edge.
      if (map.mesh->NearestPoint(Vec3(rng.Range(-95.0f, 95.0f), 0, rng.Range(-95.0f, 95.0f)), 2, a) &&
          map.mesh->NearestPoint(Vec3(rng.Range(-95.0f, 95.0f), 0, rng.Range(-95.0f, 95.0f)), 2, b)) {
        map.starts.push_back(a);
        map.ends.push_back(b);
      }
    }
    // Unlike the path ends, probes are left where they fall, so a query may start above or inside
    // an obstacle.
    for (int i = 0; i < kPairs; ++i)
      map.probes.emplace_back(rng.Range(-kMapHalf, kMapHalf), rng.Range(0.0f, 1.0f), rng.Range(-kMapHalf, kMapHalf));
    return map;
  }();
  return m;
}

// Takes a callable from an index to a result. The map and 64 warm-up calls come before the
// allocation count starts, so neither shows up in allocs_per_query.
template <class F> void Run(benchmark::State& state, F&& query) {
  TheMap();
  for (int i = 0; i < 64; ++i) query(i);
  int64_t n = 0;
  alloc_count::Scope allocs;
  for (auto _ : state) benchmark::DoNotOptimize(query(static_cast<int>(n++ % kPairs)));
  state.counters["allocs_per_query"] =
      static_cast<double>(allocs.Count()) / static_cast<double>(std::max<int64_t>(n, 1));
  // Allocated after the count above has been read, so this vector isn't part of it.
  std::vector<double> ns(4000);
  // A second pass, since the benchmark loop yields only a mean. Each sample includes the cost of
  // reading the clock; 4000 samples go over the 512 inputs seven times and then take 416 more.
  for (size_t i = 0; i < ns.size(); ++i) {
    auto t0 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(query(static_cast<int>(i % kPairs)));
    ns[i] = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
  }
  std::sort(ns.begin(), ns.end());
  state.counters["p50_ns"] = ns[ns.size() / 2];
  // Of 4000 sorted samples this is number 3800, the median above number 2000.
  state.counters["p95_ns"] = ns[ns.size() * 95 / 100];
}

// Arguments: partition (0 watershed, 1 monotone, 2 layers), build threads (0: one per core).
void BM_BuildNavMesh(benchmark::State& state) {
  Map& map = TheMap();
  NavMeshSettings settings;
  settings.partition = static_cast<NavPartition>(state.range(0));
  settings.buildThreads = static_cast<int>(state.range(1));
  NavGeometry geo;
  // Triangles are gathered once, outside the loop, so the time is that of Build alone;
  // BM_BuildNavMeshFromScene includes the gathering.
  geo.AddScene(map.world->GetScene(), settings);
  NavMesh mesh;
  for (auto _ : state) benchmark::DoNotOptimize(mesh.Build(geo, settings));
  state.counters["tiles"] = mesh.Stats().tiles;
  state.counters["polygons"] = mesh.Stats().polygons;
  state.counters["input_triangles"] = mesh.Stats().triangles;
}
BENCHMARK(BM_BuildNavMesh)
    ->ComputeStatistics("min", Fastest)
    ->Args({static_cast<int>(NavPartition::Watershed), 1})
    ->Args({static_cast<int>(NavPartition::Monotone), 1})
    ->Args({static_cast<int>(NavPartition::Layers), 1})
    ->Args({static_cast<int>(NavPartition::Watershed), 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_BuildNavMeshFromScene(benchmark::State& state) {
  // The scene has to exist before BuildFromScene, which is handed settings but no scene.
  TheMap();
  for (auto _ : state) benchmark::DoNotOptimize(NavMesh::BuildFromScene(NavMeshSettings{}));
}
BENCHMARK(BM_BuildNavMeshFromScene)->ComputeStatistics("min", Fastest)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- NearestPoint within 2 units ----

void BM_NearestPoint_Wrapper(benchmark::State& state) {
  Vec3 out;
  Run(state, [&](int i) { return TheMap().mesh->NearestPoint(TheMap().probes[static_cast<size_t>(i)], 2, out); });
}
BENCHMARK(BM_NearestPoint_Wrapper)->ComputeStatistics("min", Fastest);

void BM_NearestPoint_RawDetour(benchmark::State& state) {
  const dtNavMeshQuery* q = TheMap().mesh->DetourQuery();
  const dtQueryFilter* f = TheMap().mesh->DetourFilter();
  // Detour takes half sizes: the box reaches 2 units each way from the probe, to go with the
  // wrapper's distance of 2.
  const float ext[3] = {2, 2, 2};
  Run(state, [&](int i) {
    dtPolyRef ref = 0;
    float p[3];
    // Passing the address of `x` as a float array needs x, y and z to lie one after the other in
    // Vec3.
    q->findNearestPoly(&TheMap().probes[static_cast<size_t>(i)].x, ext, f, &ref, p);
    return ref;
  });
}
BENCHMARK(BM_NearestPoint_RawDetour)->ComputeStatistics("min", Fastest);

// ---- FindPath between two points on the mesh, corners included ----

void BM_FindPath_Wrapper(benchmark::State& state) {
  NavPath path(128);
  Run(state, [&](int i) {
    return TheMap().mesh->FindPath(TheMap().starts[static_cast<size_t>(i)], TheMap().ends[static_cast<size_t>(i)],
                                   path);
  });
  // A separate, untimed pass over all 512 pairs.
  state.counters["mean_corners"] = [&] {
    double c = 0;
    for (int i = 0; i < kPairs; ++i) {
      TheMap().mesh->FindPath(TheMap().starts[static_cast<size_t>(i)], TheMap().ends[static_cast<size_t>(i)], path);
      c += path.Count();
    }
    return c / kPairs;
  }();
}
BENCHMARK(BM_FindPath_Wrapper)->ComputeStatistics("min", Fastest);

void BM_FindPath_RawDetour(benchmark::State& state) {
  const dtNavMeshQuery* q = TheMap().mesh->DetourQuery();
  const dtQueryFilter* f = TheMap().mesh->DetourFilter();
  const float* ext = &TheMap().mesh->Settings().searchExtents.x;
  // Both buffers live outside the lambda, so queries reuse them and allocate nothing for them. A
  // corner takes three floats.
  std::vector<dtPolyRef> polys(1024);
  std::vector<float> corners(128 * 3);
  Run(state, [&](int i) {
    const Vec3& a = TheMap().starts[static_cast<size_t>(i)];
    const Vec3& b = TheMap().ends[static_cast<size_t>(i)];
    dtPolyRef sa = 0, sb = 0;
    float pa[3], pb[3];
    q->findNearestPoly(&a.x, ext, f, &sa, pa);
    q->findNearestPoly(&b.x, ext, f, &sb, pb);
    int n = 0, c = 0;
    q->findPath(sa, sb, pa, pb, f, polys.data(), &n, static_cast<int>(polys.size()));
    // With no polygons there is nothing to pull straight, and the corner count stays 0. The null
    // pointers leave out corner flags and polygon references.
    if (n > 0) q->findStraightPath(pa, pb, polys.data(), n, corners.data(), nullptr, nullptr, &c, 128);
    return c;
  });
}
BENCHMARK(BM_FindPath_RawDetour)->ComputeStatistics("min", Fastest);
} // namespace

BENCHMARK_MAIN();
