#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace engine;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// 1,000 endless tweens of the kinds the game runs at once: moves, spins, pulses with a curve,
// and value tweens whose setters and update callbacks write plain floats.
struct TweenScene {
  std::unique_ptr<World> world;
  std::vector<SceneObject*> objects;
  std::vector<float> values;
  Curve pulse{{{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}};
  int updates = 0;

  explicit TweenScene(int count) : values(static_cast<size_t>(count), 0.0f) {
    Log::SetConsoleEnabled(false);
    world = std::make_unique<World>();
    for (int i = 0; i < count; ++i) {
      SceneObject& o = world->GetScene().Create("Tweened");
      o.GetTransform().SetPosition(Vec3(static_cast<float>(i % 40), 0, static_cast<float>(i / 40)));
      objects.push_back(&o);
      Start(i);
    }
    world->StepFrames(2); // every tween has read its start values
  }
  ~TweenScene() { Log::SetConsoleEnabled(true); }

  Tween Start(int i) {
    Transform& t = objects[static_cast<size_t>(i)]->GetTransform();
    float* v = &values[static_cast<size_t>(i)];
    switch (i % 4) {
    case 0:
      return Tweens::MoveY(t, 2, 0.75f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::InOutCubic);
    case 1:
      return Tweens::RotateBy(t, {0, 5, 0}, 0.5f).SetLoops(-1, LoopType::Incremental).SetEase(Ease::Linear);
    case 2:
      return Tweens::Scale(t, {1.5f, 1.5f, 1.5f}, 0.35f).SetLoops(-1).SetEase(pulse);
    default:
      return Tweens::Float(
                 objects[static_cast<size_t>(i)], [v] { return *v; }, [v](float x) { *v = x; }, 100, 1)
          .SetLoops(-1, LoopType::Yoyo)
          .OnUpdate([this] { ++updates; });
    }
  }
};
} // namespace

// The tween system alone: one LateStep over 1,000 running tweens.
static void BM_Tweens1000_LateStep(benchmark::State& state) {
  TweenScene scene(1000);
  Tweens* tweens = Tweens::Find();
  for (auto _ : state) {
    Time::Advance(kFrame);
    tweens->LateStep(Time::Delta(), kFrame);
  }
  state.counters["tweens"] = tweens->ActiveCount();
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000_LateStep)->Unit(benchmark::kMicrosecond);

// A whole world frame with those tweens (clock, empty physics, tweens, end of frame).
static void BM_Tweens1000_WorldStep(benchmark::State& state) {
  TweenScene scene(1000);
  for (auto _ : state) scene.world->Step(kFrame);
  state.counters["tweens"] = Tweens::Find()->ActiveCount();
}
BENCHMARK(BM_Tweens1000_WorldStep)->Unit(benchmark::kMicrosecond);

// Heap allocations over 600 frames once the 1,000 tweens run: must be 0.
static void BM_Tweens1000_AllocationsOver600Frames(benchmark::State& state) {
  TweenScene scene(1000);
  uint64_t allocations = 0;
  for (auto _ : state) {
    alloc_count::Scope scope;
    for (int f = 0; f < 600; ++f) scene.world->Step(kFrame);
    allocations = scope.Count();
  }
  state.counters["allocs_per_600_frames"] = static_cast<double>(allocations);
  state.counters["counter_works"] = alloc_count::SelfTest() ? 1 : 0;
  if (allocations != 0) state.SkipWithError("tweens allocated while running");
}
BENCHMARK(BM_Tweens1000_AllocationsOver600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

// Churn as flying caps cause it: 50 tweens killed and 50 made (with callbacks) every frame, on
// top of the 1,000. Once the pool has grown, this allocates nothing either.
static void BM_Tweens1000_ChurnAllocationsOver600Frames(benchmark::State& state) {
  TweenScene scene(1000);
  std::vector<Tween> live(50);
  int completions = 0;
  auto churn = [&](int frame) {
    for (int k = 0; k < 50; ++k) {
      const int i = (frame * 50 + k) % 1000;
      Tween& t = live[static_cast<size_t>(k)];
      t.Kill();
      t = Tweens::MoveX(scene.objects[static_cast<size_t>(i)]->GetTransform(), 3, 0.2f)
              .SetEase(Ease::OutBack)
              .OnComplete([&completions] { ++completions; });
    }
    scene.world->Step(kFrame);
  };
  for (int f = 0; f < 120; ++f) churn(f); // the pool grows to its working size
  uint64_t allocations = 0;
  for (auto _ : state) {
    alloc_count::Scope scope;
    for (int f = 0; f < 600; ++f) churn(f);
    allocations = scope.Count();
  }
  state.counters["allocs_per_600_frames"] = static_cast<double>(allocations);
  benchmark::DoNotOptimize(completions);
}
BENCHMARK(BM_Tweens1000_ChurnAllocationsOver600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
