// The demo map with a horde on screen, drawn in a window by SDL's renderer and by GL side by
// side. Needs a display: run under `xvfb-run -a -s "-screen 0 1080x1920x24"`. Figures are wall
// time per frame (draw and present), also as a fraction of the 16.7 ms frame, with the load
// average of the machine when the run started.
#include "app/RunWiring.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/WindowTarget.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/save/SaveStore.h"
#include "game/Enemies/EnemyWaveSpawner.h"
#include "game/Enemies/SpawnedEnemy.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <unistd.h>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
constexpr float Frame = 1.0f / 60.0f;
constexpr double BudgetMs = 1000.0 / 60.0;
constexpr int Horde = 200;

// The outskirts as the app runs them, with one wave of 200 zombies thrown and set down in rings
// around the survivor, so that they crowd the view. Built once for every run.
struct Demo {
  std::filesystem::path dataDir =
      std::filesystem::temp_directory_path() / ("scrapdays-glbench-" + std::to_string(::getpid()));
  std::unique_ptr<RunWiring> wiring;
  std::unique_ptr<World> world;
  int zombies = 0;

  Demo() {
    Log::SetConsoleLevel(LogLevel::Warning);
    std::filesystem::create_directories(dataDir);
    SaveStore::SetDataDir(dataDir);
    Screen::Reset();
    wiring = std::make_unique<RunWiring>();
    world = std::make_unique<World>();
    Templates::LoadScene("outskirts");
    for (int i = 0; i < 30; ++i) wiring->Step(*world, Frame);
    if (auto* spawner = world->GetScene().FindFirst<EnemyWaveSpawner>()) {
      spawner->_enemiesToSpawn = {{"enemies/Zombie", Horde}};
      spawner->SpawnWave();
      zombies = static_cast<int>(spawner->SpawnedEnemies().size());
      // Rings around the survivor, inside the view, rather than waiting for them to walk in.
      if (SceneObject* player = world->GetScene().FindByTag("Player")) {
        const Vec3 centre = player->GetTransform().Position();
        int i = 0;
        for (const auto& ref : spawner->SpawnedEnemies())
          if (SpawnedEnemy* e = ref.Get()) {
            const float angle = static_cast<float>(i) * 2.39996f,
                        radius = 2.5f + 0.45f * std::sqrt(static_cast<float>(i));
            e->GetTransform().SetPosition(centre + Vec3(std::cos(angle) * radius, 0.1f, std::sin(angle) * radius));
            ++i;
          }
      }
    }
    for (int i = 0; i < 20; ++i) wiring->Step(*world, Frame);
  }
  ~Demo() {
    world.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  static Demo& Get() {
    static Demo demo;
    return demo;
  }
};

double LoadAverage() {
  double load[1] = {0};
  return getloadavg(load, 1) == 1 ? load[0] : -1;
}

// args: 1 for GL, 0 for SDL's renderer; width; height.
void BM_DemoHordeWindowFrame(benchmark::State& state) {
  const bool gl = state.range(0) == 1;
  const int w = static_cast<int>(state.range(1)), h = static_cast<int>(state.range(2));
  Demo& demo = Demo::Get();
  WindowTarget window("Scrapdays bench", w, h, false, gl);
  if (!window.Valid() || window.UsesGl() != gl) {
    state.SkipWithError(gl ? "no GL window on this display" : "no window");
    return;
  }
  std::unique_ptr<GlRenderer> glRenderer;
  Renderer software;
  if (gl) glRenderer = std::make_unique<GlRenderer>();
  if (glRenderer && !glRenderer->Valid()) {
    state.SkipWithError("the GL renderer did not build");
    return;
  }
  Screen::SetSize(window.Width(), window.Height());
  // The first frames build buffers and caches.
  auto draw = [&] {
    if (glRenderer)
      glRenderer->Render(window.Width(), window.Height(), *demo.world);
    else
      software.Render(window, *demo.world);
    window.Present();
    if (glRenderer) Gl().glFinish();
  };
  for (int i = 0; i < 10; ++i) draw();
  // Drawing (finished, for GL) and the present are also timed apart: under a CPU rasteriser the
  // present is a copy of the whole frame to the display.
  double total = 0, drawing = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (glRenderer) {
      glRenderer->Render(window.Width(), window.Height(), *demo.world);
      Gl().glFinish();
    } else {
      software.Render(window, *demo.world);
    }
    const auto drawn = std::chrono::steady_clock::now();
    window.Present();
    if (glRenderer) Gl().glFinish();
    const auto end = std::chrono::steady_clock::now();
    total += std::chrono::duration<double, std::milli>(end - start).count();
    drawing += std::chrono::duration<double, std::milli>(drawn - start).count();
  }
  const double ms = total / static_cast<double>(state.iterations());
  state.counters["draw_ms"] = drawing / static_cast<double>(state.iterations());
  state.counters["ms_per_frame"] = ms;
  state.counters["frame_fraction"] = ms / BudgetMs;
  state.counters["zombies"] = demo.zombies;
  state.counters["drawn_shapes"] = glRenderer ? glRenderer->Stats().shapes : software.Stats().shapes;
  state.counters["triangles"] = glRenderer ? glRenderer->Stats().triangles : software.Stats().triangles;
  if (glRenderer) {
    state.counters["ui_vertices"] = static_cast<double>(glRenderer->UiVertices());
    state.counters["ui_draw_calls"] = static_cast<double>(glRenderer->UiDrawCalls());
  }
  state.counters["load1"] = LoadAverage();
  state.counters["pixels_w"] = window.Width();
  state.counters["pixels_h"] = window.Height();
}
} // namespace

BENCHMARK(BM_DemoHordeWindowFrame)
    ->ArgNames({"gl", "w", "h"})
    ->Args({0, 540, 960})
    ->Args({1, 540, 960})
    ->Args({0, 1080, 1920})
    ->Args({1, 1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0)
    ->UseRealTime();

BENCHMARK_MAIN();
