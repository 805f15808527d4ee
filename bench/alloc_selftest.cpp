#include "CountingAllocator.h"

#include <benchmark/benchmark.h>
#include <cstdio>

// The counting allocator must see both kinds of allocation, or every "0 allocations" figure is void.
static void BM_CountingAllocatorSelfTest(benchmark::State& state) {
  bool ok = alloc_count::SelfTest();
  for (auto _ : state) benchmark::DoNotOptimize(ok);
  state.counters["counts_new_and_malloc"] = ok ? 1 : 0;
  if (!ok) state.SkipWithError("counting allocator does not count");
}
BENCHMARK(BM_CountingAllocatorSelfTest);
BENCHMARK_MAIN();
