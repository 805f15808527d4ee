#include "CountingAllocator.h"
#include "engine/core/Log.h"
#include "engine/core/Rng.h"
#include "engine/core/Time.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/ai/Brain.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/Health.h"
#include "framework/nav/PathPlanQueue.h"
#include "framework/save/SaveStore.h"
#include "framework/weapons/AutoAim.h"
#include "framework/weapons/Weapon.h"
#include "framework/weapons/WeaponHandler.h"
#include "game/Enemies/SpawnedEnemy.h"
#include "game/Levels/Enemies/SpawnArea.h"
#include "game/Levels/Enemies/SpawnAreaManager.h"
#include "game/Players/PlayerData.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
constexpr double kBudgetMs = 1000.0 / 60.0;

// A 220 x 220 test map with a grid of blocks, its navigation mesh, a camera high above and the
// survivor in the middle with an auto-aiming pistol. The survivor can't be hurt and walks a
// slow circle, so that the pursuers keep planning again.
struct EnemyMap {
  std::unique_ptr<World> world;
  SceneObject* player = nullptr;
  MoveAbility* playerMove = nullptr;
  double angle = 0;

  EnemyMap() {
    Log::SetConsoleEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "scrapdays-enemies-bench";
    std::filesystem::create_directories(dir);
    SaveStore::SetDataDir(dir);
    Rng::Main().Seed(7);
    world = std::make_unique<World>();
    Build(R"({"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
        {"type": "Collider", "shape": "box", "size": [220, 1, 220]}]})");
    for (int x = -90; x <= 90; x += 36)
      for (int z = -90; z <= 90; z += 36)
        if (std::abs(x) > 20 || std::abs(z) > 20)
          Build(nlohmann::json{{"name", "Block"},
                               {"layer", "Obstacles"},
                               {"position", {x, 1.5, z}},
                               {"components", {{{"type", "Collider"}, {"shape", "box"}, {"size", {8, 3, 8}}}}}});
    NavMeshSettings nav;
    nav.cellSize = 0.3f;
    nav.tileSize = 48;
    NavMesh::BuildFromScene(nav);
    Build(R"({"name": "MainCamera", "tag": "MainCamera", "position": [0, 160, -60], "rotation": [70, 0, 0],
        "components": [{"type": "Camera", "fieldOfView": 90, "farClip": 2000}]})");
    player = Build(R"({"name": "Survivor", "tag": "Player", "layer": "Player", "components": [
        {"type": "Character", "CharacterType": 0},
        {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100, "Invulnerable": true, "SwitchOffOnDeath": false},
        {"type": "MoveAbility", "WalkSpeed": 4},
        {"type": "FacingAbility"},
        {"type": "WeaponHandler", "InitialWeapon": "samples/SamplePistol", "InitialWeaponID": "SamplePistol"}]})");
    playerMove = player->Get<MoveAbility>();
    world->StepFrames(2);
    if (Weapon* w = player->Get<WeaponHandler>()->CurrentWeapon())
      if (AutoAim* aim = w->Get<AutoAim>()) aim->ScanRadius = 12;
    player->Get<WeaponHandler>()->SetShootInput(true);
  }
  ~EnemyMap() {
    world.reset();
    PlayerData::ResetForTests();
    Log::SetConsoleEnabled(true);
  }
  SceneObject* Build(const nlohmann::json& node) { return Templates::Build(node); }
  SceneObject* Build(const char* text) { return Templates::Build(nlohmann::json::parse(text)); }

  void Frame() {
    angle += kFrame * 0.35;
    playerMove->SetMovement(Vec3(std::cos(angle), 0, std::sin(angle)));
    world->Step(kFrame);
  }
};

// Zombies of the game's template, set to pursue, on a ring 8 to 70 units around the survivor;
// `onMesh` false walks them by capsule sweeps as before the crowd (for the comparison).
struct PursuitScene : EnemyMap {
  std::vector<SpawnedEnemy*> zombies;
  explicit PursuitScene(int count, bool onMesh = true) {
    if (NavCrowd* crowd = NavCrowd::Find()) crowd->SetEnabled(onMesh);
    for (int i = 0; i < count; ++i) {
      SceneObject* o = Templates::Instantiate("enemies/Zombie");
      SpawnedEnemy* e = o->Get<SpawnedEnemy>();
      e->Initialize();
      e->DeSpawn();
      const float a = static_cast<float>(i) * 2.39996f;
      const float r = 8.0f + 62.0f * static_cast<float>(i) / static_cast<float>(count);
      e->Spawn(Vec3(r * std::cos(a), 0, r * std::sin(a)), math::Identity);
      e->SetPursuePlayer();
      o->Get<Health>()->Invulnerable = true; // a steady crowd: the pistol aims and hits, nobody dies
      zombies.push_back(e);
    }
    for (int f = 0; f < 120; ++f) Frame();
  }
  int Hunting() const {
    int n = 0;
    for (SpawnedEnemy* e : zombies) n += e->Object().Get<Brain>()->CurrentStateName() != "Patrol";
    return n;
  }
  int Attacking() const {
    int n = 0;
    for (SpawnedEnemy* e : zombies) n += e->Object().Get<Brain>()->CurrentStateName() == "Attack";
    return n;
  }
};

// 200 zombies out through the game's own path: pools, spawn areas in view, rosters rebuilt. They
// can't be hurt either: a kill is not a steady frame (the ragdoll joins the collision world).
struct AreasScene : EnemyMap {
  std::vector<SpawnArea*> areas;
  AreasScene() {
    PlayerData::Instance().TutorialStage = 5;
    Build(R"({"name": "SpawnAreaManager", "components": [{"type": "SpawnAreaManager",
        "ObstaclesLayers": ["Obstacles"], "CheckRadius": 1}]})");
    Build(R"({"name": "EnemyManager", "components": [{"type": "EnemyManager",
        "_poolSettings": [{"EnemyPrefab": {"template": "enemies/Zombie", "components": [
          {"type": "Health", "Invulnerable": true}]}, "InitialSize": 200}]}]})");
    for (int i = 0; i < 20; ++i) {
      const float x = -72.0f + 36.0f * static_cast<float>(i % 5), z = -54.0f + 36.0f * static_cast<float>(i / 5);
      nlohmann::json area = nlohmann::json::parse(R"({"name": "Area", "layer": "Triggers", "components": [
          {"type": "Collider", "shape": "box", "size": [12, 3, 12], "isTrigger": true},
          {"type": "SpawnArea", "AreaType": "Rect", "Area": [0, 0, 12, 12],
           "EnemiesToSpawn": [{"Prefab": "enemies/Zombie", "Count": 10}]}]})");
      area["position"] = {x + 18, 0, z};
      Build(area);
    }
    areas = world->GetScene().FindAll<SpawnArea>();
    SpawnAreaManager::Instance()->RefillSpawnAreas();
    for (int f = 0; f < 60 * 20; ++f) Frame(); // every area out, patrols and chases settled
  }
  int Out() const {
    int n = 0;
    for (SpawnArea* a : areas) n += static_cast<int>(a->SpawnedEnemies().size());
    return n;
  }
  int Hunting() const {
    int n = 0;
    for (SpawnArea* a : areas)
      for (auto& e : a->SpawnedEnemies()) n += e->Object().Get<Brain>()->CurrentStateName() != "Patrol";
    return n;
  }
};
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}
// A place for a debugger to stop before the counted frames.
[[gnu::noinline]] void MeasureStart() { benchmark::ClobberMemory(); }
} // namespace

// One whole world frame with pursuing zombies: brains, path following and planning (or the flow
// field), motion, the collision world, the survivor's auto-aim and pistol. Arguments: the number
// of zombies, and 1 for motion over the navigation mesh, 0 for the capsule sweeps it replaced.
static void BM_Frame_PursuingZombies(benchmark::State& state) {
  PursuitScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
  PathPlanQueue* plans = PathPlanQueue::Get();
  int maxPlans = 0;
  int64_t totalPlans = 0;
  int maxWaiting = 0;
  std::vector<double> frameMs, cpuMs;
  frameMs.reserve(1 << 16);
  cpuMs.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    scene.Frame();
    cpuMs.push_back(ThreadCpuMs() - cpuStart);
    frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    const int planned = plans->PlannedThisFrame();
    maxPlans = std::max(maxPlans, planned);
    maxWaiting = std::max(maxWaiting, plans->Waiting());
    totalPlans += planned;
  }
  const double frames = static_cast<double>(state.iterations());
  double total = 0;
  for (double ms : frameMs) total += ms;
  std::sort(frameMs.begin(), frameMs.end());
  const double median = frameMs[frameMs.size() / 2];
  const double p99 = frameMs[std::min(frameMs.size() - 1, frameMs.size() * 99 / 100)];
  state.counters["hunting"] = scene.Hunting();
  state.counters["attacking"] = scene.Attacking();
  state.counters["on_mesh"] = NavCrowd::Find() ? NavCrowd::Find()->AgentCount() : 0;
  state.counters["plans_per_frame_max"] = maxPlans;
  state.counters["plans_per_frame_avg"] = static_cast<double>(totalPlans) / frames;
  state.counters["plans_waiting_max"] = maxWaiting;
  state.counters["frame_ms"] = total / frames;
  state.counters["budget_fraction"] = total / frames / kBudgetMs;
  state.counters["median_ms"] = median;
  state.counters["p99_ms"] = p99;
  state.counters["p99_over_median"] = p99 / median;
  // The thread's own CPU time: on a loaded machine the wall clock also counts the time the
  // thread waited for a core, which says nothing of the frame's cost.
  std::sort(cpuMs.begin(), cpuMs.end());
  state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];
  state.counters["cpu_p99_ms"] = cpuMs[std::min(cpuMs.size() - 1, cpuMs.size() * 99 / 100)];
}
BENCHMARK(BM_Frame_PursuingZombies)
    ->ArgNames({"zombies", "on_mesh"})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// Heap allocations over 600 steady frames with 200 zombies chasing the survivor and attacking it
// (it can't be hurt): must be 0.
static void BM_Allocations_200PursuingZombies_600Frames(benchmark::State& state) {
  PursuitScene scene(200, state.range(0) != 0);
  for (int f = 0; f < 600; ++f) scene.Frame();
  MeasureStart();
  uint64_t allocations = 0;
  int attackingMax = 0;
  for (auto _ : state) {
    alloc_count::Scope scope;
    for (int f = 0; f < 600; ++f) {
      scene.Frame();
      attackingMax = std::max(attackingMax, scene.Attacking());
    }
    allocations = scope.Count();
  }
  state.counters["hunting"] = scene.Hunting();
  state.counters["attacking_max"] = attackingMax;
  state.counters["allocs_per_600_frames"] = static_cast<double>(allocations);
  state.counters["counter_works"] = alloc_count::SelfTest() ? 1 : 0;
  if (allocations != 0) {
    static std::string message;
    message = "a steady frame with 200 zombies chasing allocated: " + std::to_string(allocations) + " in 600 frames";
    state.SkipWithError(message.c_str());
  }
}
BENCHMARK(BM_Allocations_200PursuingZombies_600Frames)
    ->ArgName("on_mesh")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Heap allocations over 600 steady frames with 200 zombies out of their spawn areas: must be 0.
static void BM_Allocations_200ZombiesOut_600Frames(benchmark::State& state) {
  AreasScene scene;
  MeasureStart();
  uint64_t allocations = 0;
  for (auto _ : state) {
    alloc_count::Scope scope;
    for (int f = 0; f < 600; ++f) scene.Frame();
    allocations = scope.Count();
  }
  state.counters["zombies_out"] = scene.Out();
  state.counters["hunting"] = scene.Hunting();
  state.counters["allocs_per_600_frames"] = static_cast<double>(allocations);
  state.counters["counter_works"] = alloc_count::SelfTest() ? 1 : 0;
  if (allocations != 0) state.SkipWithError("a steady frame with 200 zombies out allocated");
}
BENCHMARK(BM_Allocations_200ZombiesOut_600Frames)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
