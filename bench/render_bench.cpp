#include "CountingAllocator.h"
#include "app/RunWiring.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/health/Health.h"
#include "framework/save/SaveStore.h"
#include "game/Enemies/SpawnedEnemy.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// A data folder whose inventory carries caps and three resources, so the HUD shows every part.
std::filesystem::path SeededDataDir() {
  auto dir = std::filesystem::temp_directory_path() / ("scrapdays-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "Saves");
  std::ofstream(dir / "Saves" / "Inventory.inventory") << R"({"CurrentBottleCaps": 1250, "SerializedResources": [
    {"ResourceId": "Scrap", "Quantity": 12}, {"ResourceId": "Food", "Quantity": 3},
    {"ResourceId": "Pharma", "Quantity": 7}]})";
  return dir;
}

// The sandbox as the app runs it, wired (HUD over the world, sprites from the sheet, keys through
// the joystick), drawn off-screen at the default window size, with W held so that the survivor
// walks and the camera follows (a moving view, not a still one).
struct Sandbox {
  std::filesystem::path dataDir = SeededDataDir();
  std::unique_ptr<RunWiring> wiring;
  std::unique_ptr<World> world;
  std::unique_ptr<OffscreenTarget> target;
  Renderer renderer;

  Sandbox() {
    Log::SetConsoleLevel(LogLevel::Warning);
    SaveStore::SetDataDir(dataDir);
    Input::Reset();
    Screen::Reset();
    wiring = std::make_unique<RunWiring>();
    world = std::make_unique<World>();
    Templates::LoadScene("sandbox");
    target = std::make_unique<OffscreenTarget>(Screen::Width(), Screen::Height());
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.scancode = SDL_SCANCODE_W;
    Input::HandleEvent(e);
  }
  ~Sandbox() {
    Input::Reset();
    target.reset();
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  void Frame() {
    wiring->Step(*world, ::Frame);
    renderer.Render(*target, *world);
  }
};
} // namespace

// One frame drawn: world, billboards and the HUD.
static void BM_RenderSandboxFrame(benchmark::State& state) {
  Sandbox s;
  for (int i = 0; i < 60; ++i) s.Frame(); // the HUD has counted and slid in
  for (auto _ : state) s.renderer.Render(*s.target, *s.world);
  state.counters["triangles"] = s.renderer.Stats().triangles;
  state.counters["shapes"] = s.renderer.Stats().shapes;
}
BENCHMARK(BM_RenderSandboxFrame)->Unit(benchmark::kMillisecond);

static void BM_StepAndRenderSandboxFrame(benchmark::State& state) {
  Sandbox s;
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_StepAndRenderSandboxFrame)->Unit(benchmark::kMillisecond);

// Heap allocations over 600 steady frames, stepped and drawn with the UI, after 120 frames of warm-up.
static void BM_SandboxAllocationsPerFrame(benchmark::State& state) {
  constexpr int WarmUp = 120, Frames = 600;
  uint64_t count = 0;
  for (auto _ : state) {
    Sandbox s;
    for (int i = 0; i < WarmUp; ++i) s.Frame();
    alloc_count::Scope scope;
    for (int i = 0; i < Frames; ++i) s.Frame();
    count = scope.Count();
  }
  state.counters["allocations"] = static_cast<double>(count);
  state.counters["allocs_per_frame"] = static_cast<double>(count) / Frames;
}
BENCHMARK(BM_SandboxAllocationsPerFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

namespace {
// The sandbox with 200 zombies on screen around the survivor, four of them hit every frame (every
// fifth hit a crit): flashes, health bars, damage numbers and knock-back all playing at once.
struct HitCrowd : Sandbox {
  std::vector<Health*> crowd;
  SceneObject* player = nullptr;
  int next = 0;
  HitCrowd() {
    player = world->GetScene().FindByTag("Player");
    for (int i = 0; i < 200; ++i) {
      SceneObject* o = Templates::Instantiate("enemies/Zombie");
      SpawnedEnemy* e = o->Get<SpawnedEnemy>();
      e->Initialize();
      e->DeSpawn();
      e->Spawn(Vec3(-8.0f + 1.2f * static_cast<float>(i % 14), 0, -6.0f + 1.2f * static_cast<float>(i / 14)),
               math::Identity);
      Health* h = o->Get<Health>();
      h->MaximumHealth = 1e9f;
      h->SetHealth(1e9f);
      crowd.push_back(h);
    }
    for (int i = 0; i < 120; ++i) Frame();
  }
  void HitFrame() {
    for (int k = 0; k < 4; ++k, ++next)
      crowd[static_cast<size_t>(next) % crowd.size()]->Damage(static_cast<float>(5 + next % 17), player,
                                                                next % 5 == 0);
    Frame();
  }
};
} // namespace

// One stepped and drawn frame of the hit crowd.
static void BM_StepAndRender200ZombiesWithHitEffects(benchmark::State& state) {
  HitCrowd s;
  for (auto _ : state) s.HitFrame();
  state.counters["shapes"] = s.renderer.Stats().shapes;
}
BENCHMARK(BM_StepAndRender200ZombiesWithHitEffects)->Unit(benchmark::kMillisecond);

// Heap allocations over 600 frames of the hit crowd, after its warm-up: every distinct number has
// been drawn once by then (values 5..21, hit and crit).
static void BM_Allocations200ZombiesWithHitEffects(benchmark::State& state) {
  constexpr int WarmUp = 120, Frames = 600;
  uint64_t count = 0;
  for (auto _ : state) {
    HitCrowd s;
    for (int i = 0; i < WarmUp; ++i) s.HitFrame();
    alloc_count::Scope scope;
    for (int i = 0; i < Frames; ++i) s.HitFrame();
    count = scope.Count();
  }
  state.counters["allocations"] = static_cast<double>(count);
  state.counters["allocs_per_frame"] = static_cast<double>(count) / Frames;
}
BENCHMARK(BM_Allocations200ZombiesWithHitEffects)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
