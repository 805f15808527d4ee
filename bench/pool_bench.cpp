/*
 * Measures what a pool costs once it has reached its working size: time per frame and heap
 * allocations. Five untimed frames grow the pool first, and the allocation scope opens only after
 * them, so growth stays out of the allocation counts. Console logging is off from setup until the
 * counters are filled.
 */
#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "framework/pool/IdleInstances.h"
#include "framework/pool/ObjectPool.h"
#include "framework/pool/Poolable.h"

#include <array>
#include <benchmark/benchmark.h>

using namespace engine;
using namespace framework;

namespace {
constexpr int PerFrame = 100;

// One frame of steady play for a pool: take 100 objects, step the world, give them all back.
void Frame(World& world, ObjectPool& pool, std::array<SceneObject*, PerFrame>& out) {
  for (int i = 0; i < PerFrame; ++i) out[i] = pool.Spawn(Vec3(float(i), 0, float(i % 7)), math::Identity);
  world.Step(1.0f / 60.0f);
  for (SceneObject* o : out)
    if (o) o->Get<Poolable>()->ReturnToPool();
}

void BM_PoolTakeAndReturn100PerFrame(benchmark::State& state) {
  Log::SetConsoleEnabled(false);
  World world;
  SceneObject& holder = world.GetScene().Create("Pool");
  ObjectPool& pool = holder.Add<ObjectPool>();
  pool.PooledTemplate = "samples/SampleCap";
  pool.PoolSize = 20; // smaller than a frame's need, so warm-up has to grow it
  pool.FillObjectPool();
  std::array<SceneObject*, PerFrame> out{};
  for (int i = 0; i < 5; ++i) Frame(world, pool, out);

  uint64_t frames = 0;
  alloc_count::Scope scope;
  for (auto _ : state) {
    Frame(world, pool, out);
    ++frames;
  }
  // Read before the counters are written, since adding entries to the counter map can allocate
  // too.
  const uint64_t allocations = scope.Count();
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  state.counters["allocs_total"] = double(allocations);
  state.counters["pool_size"] = pool.Waiting() ? pool.Waiting()->AliveCount() : 0;
  // Items are objects, not frames: 10 frames report 1000 items.
  state.SetItemsProcessed(int64_t(frames) * PerFrame);
  Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_PoolTakeAndReturn100PerFrame);
} // namespace

BENCHMARK_MAIN();
