/*
 * Measures the time and the heap allocations of one game frame while many sounds are playing.
 * SoundScene builds a world from inline JSON, starts the audio on the null output and warms both
 * up in its constructor; its Frame method then triggers sounds on fixed frame counts and steps the
 * world and the audio. The benchmark calls Frame in its timed loop and turns the totals into
 * per-frame counters.
 */
#include "CountingAllocator.h"
#include "app/RunAudio.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/health/Health.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

using namespace engine;
using namespace framework;
using namespace game;
using namespace app;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// A fight's sounds: shots and swings every few frames, enemies groaning and dying, the player
// hurt (health-driven pitch and the damage flash), caps clinking, music streaming; all through
// the effect players and the feedback sink of a real run, on the null output.
struct SoundScene {
  // Declared before audio, so it is destroyed after it. The effect player and health pointers
  // below point into this world's scene and don't own anything.
  std::unique_ptr<World> world;
  RunAudio audio;
  std::vector<EffectPlayer*> players;
  Health* player = nullptr;
  int frame = 0;

  SoundScene() {
    // Console logging stays off until the destructor turns it on again, so that printing doesn't
    // add to the measured time.
    Log::SetConsoleEnabled(false);
    world = std::make_unique<World>();
    audio.Start("null", true);
    Templates::BuildScene(nlohmann::json::parse(R"({"objects": [
      {"name": "MainCamera", "tag": "MainCamera", "position": [0, 14, -10], "rotation": [50, 0, 0],
       "components": [{"type": "Camera"}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"template": "ui/DamageIndicator", "name": "DamageIndicator"}]},
      {"name": "UI", "components": [{"type": "UIManager", "_damageIndicatorUi": "/Canvas/DamageIndicator"}]},
      {"name": "Music", "components": [{"type": "BackgroundMusic", "Track": "music_outskirts"}]},
      {"name": "Player", "template": "player/Player"},
      {"name": "Shot", "components": [{"type": "EffectPlayer"}, {"type": "SoundEffect", "Sound": "shot_smg", "MinPitch": 0.9, "MaxPitch": 1.1}]},
      {"name": "Swing", "components": [{"type": "EffectPlayer"}, {"type": "SoundEffect", "Sound": "melee_swing"}]},
      {"name": "Groan", "components": [{"type": "EffectPlayer"}, {"type": "SoundEffect", "Sound": "zombie_groan"}]},
      {"name": "Death", "components": [{"type": "EffectPlayer"}, {"type": "SoundEffect", "Sound": "zombie_death"}]}]})"));
    for (const char* name : {"Shot", "Swing", "Groan", "Death"})
      players.push_back(world->GetScene().Find(name)->Get<EffectPlayer>());
    player = world->GetScene().Find("Player")->Get<Health>();
    // 600 frames are 10 seconds of game time at 60 frames per second.
    for (int i = 0; i < 600; ++i) Frame(); // warm-up: every voice used, tween and routine lists at size
  }
  ~SoundScene() { Log::SetConsoleEnabled(true); }

  void Frame() {
    ++frame;
    const Vec3 at(static_cast<float>(frame % 20) - 10.0f, 0, 5);
    // The periods are 3, 7, 11 and 15 frames for shot, swing, groan and death, so the sounds
    // mostly start on different frames and now and then coincide, as shot and swing do on frame
    // 21.
    for (size_t i = 0; i < players.size(); ++i)
      if (frame % static_cast<int>(3 + 4 * i) == 0) players[i]->Play(at);
    // 600 warm-up and 3000 measured frames bring 120 hits, 600 points in all, so health is
    // refilled before a hit once it is below 20.
    if (frame % 30 == 0) {
      if (player->CurrentHealth() < 20) player->ResetHealthToMaxHealth();
      player->Damage(5, nullptr);
    }
    if (frame % 9 == 0) engine::AudioSystem::Main().Play("cap_clink", engine::AudioChannel::Ui, 0.6f, 1);
    // The world steps first, so the sounds it starts are already requested when the audio steps in
    // the same frame.
    world->Step(kFrame);
    audio.Step(kFrame);
  }
};
} // namespace

// One frame of a fight with sounds starting every frame or two; allocations per frame counted.
static void BM_FrameWithSounds(benchmark::State& state) {
  SoundScene scene;
  // The warm-up has already requested plays, so the count is taken as a difference from here.
  const uint64_t playsBefore = engine::AudioSystem::Main().PlaysRequested();
  uint64_t frames = 0;
  // Opened after the scene is built and warmed up, which keeps the setup's allocations out of the
  // figure.
  alloc_count::Scope scope;
  for (auto _ : state) {
    scene.Frame();
    ++frames;
  }
  // Read before the counters are filled in, because adding entries to that map allocates too.
  const uint64_t allocations = scope.Count();
  state.counters["allocs_per_frame"] = frames ? double(allocations) / double(frames) : 0;
  state.counters["sounds_per_frame"] =
      frames ? double(engine::AudioSystem::Main().PlaysRequested() - playsBefore) / double(frames) : 0;
  state.counters["voices_playing"] = engine::AudioSystem::Main().VoicesPlaying();
  state.counters["music_playing"] = engine::AudioSystem::Main().Music().Playing() ? 1 : 0;
  // Without a device the figures wouldn't show the cost of playing sounds, so the run is reported
  // as an error.
  if (!engine::AudioSystem::Main().HasDevice()) state.SkipWithError("the null output did not open");
}
// What a frame does depends on its number, so a fixed count gives runs the same mix of sounds and
// keeps their averages comparable.
BENCHMARK(BM_FrameWithSounds)->Unit(benchmark::kMicrosecond)->Iterations(3000);

BENCHMARK_MAIN();
