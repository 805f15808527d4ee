#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/BottleCapsGettingParticleSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace game;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
// A burst is over once its last cap has hopped and flown: 20 caps leave within ~1.3 s, then 2 s.
constexpr int kFramesPerBurst = 240;

// The camp at the end of a refill: camera, HUD counter, UI manager, the inventory (not saved) and
// the caps system with 20 caps a burst, as the outskirts map has them.
struct CapsScene {
  std::unique_ptr<World> world;
  BottleCapsGettingParticleSystem* caps = nullptr;
  Inventory* inventory = nullptr;

  CapsScene() {
    Log::SetConsoleEnabled(false);
    world = std::make_unique<World>();
    Templates::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "MainCamera", "tag": "MainCamera", "position": [88.5, 14, -505], "rotation": [50, 0, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"template": "ui/BottleCaps", "name": "Caps"}]},
      {"name": "UI", "components": [{"type": "UIManager", "_canvas": "/Canvas", "_currentCurrencyUI": "/Canvas/Caps"}]},
      {"name": "Inventory", "components": [{"type": "Inventory", "Persistent": false}]},
      {"name": "CapsGetting", "position": [88.5, 0.17, -495], "components": [
        {"type": "BottleCapsGettingParticleSystem", "_particlesCount": 20, "_pooledParticle": "pickups/BottleCap",
         "_pooledParticleUI": "pickups/BottleCapUI"}]}]})"));
    caps = world->GetScene().FindFirst<BottleCapsGettingParticleSystem>();
    inventory = world->GetScene().FindFirst<Inventory>();
    for (int i = 0; i < 3; ++i) Burst(); // warm-up: pools, tween blocks, routine lists at their size
  }
  ~CapsScene() { Log::SetConsoleEnabled(true); }

  void Burst() {
    caps->SpawnBottleCapsInCircle(100);
    world->StepFrames(kFramesPerBurst, kFrame);
  }
  int Objects() const {
    int n = 0;
    for (auto& r : world->GetScene().Roots()) n += Count(*r);
    return n;
  }
  static int Count(const SceneObject& o) {
    int n = 1;
    for (auto& c : o.Children()) n += Count(*c);
    return n;
  }
};
} // namespace

// One whole refill burst of 100 caps over 20 cap objects, from the call to the last credit.
static void BM_CapsCircleBurst(benchmark::State& state) {
  CapsScene scene;
  const int objectsBefore = scene.Objects();
  const int capsBefore = scene.inventory->CurrentBottleCaps();
  uint64_t bursts = 0;
  alloc_count::Scope scope;
  for (auto _ : state) {
    scene.Burst();
    ++bursts;
  }
  const uint64_t allocations = scope.Count();
  state.counters["allocs_per_burst"] = bursts ? double(allocations) / double(bursts) : 0;
  state.counters["allocs_per_frame"] = bursts ? double(allocations) / double(bursts * kFramesPerBurst) : 0;
  state.counters["objects_created"] = scene.Objects() - objectsBefore;
  state.counters["caps_credited_per_burst"] =
      bursts ? double(scene.inventory->CurrentBottleCaps() - capsBefore) / double(bursts) : 0;
  if (scene.Objects() != objectsBefore) state.SkipWithError("a burst after warm-up created objects");
}
BENCHMARK(BM_CapsCircleBurst)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
