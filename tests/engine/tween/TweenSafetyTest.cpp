/*
 * Exercises tweens whose surroundings change under them: targets destroyed in mid-run, callbacks
 * that kill or create tweens, handles that outlive their tween, and a first tween started during
 * another system's step. Finished tweens return their slots to a pool, so an old handle must not
 * act on whatever uses its slot next. The later tests configure tweens through the TweenPlayer
 * component, from inline JSON and from a sample scene, and use the log to tell accepted fields
 * from rejected ones.
 */
#include "TweenFixture.h"
#include "engine/scene/Templates.h"
#include "engine/tween/TweenPlayer.h"

using namespace engine;

namespace {
class Label : public Component {
  SCRAPDAYS_COMPONENT(Label)
public:
  float fontSize = 10;
};
} // namespace

TEST_F(TweenTest, DestroyedTargetStopsItsTweensWithoutTouchingThem) {
  SceneObject& doomed = Object("Doomed");
  SceneObject& keeper = Object("Keeper");
  Label& label = keeper.Add<Label>();
  SceneObject& host = Object("Host");
  Label& hosted = host.Add<Label>();
  int completions = 0, writes = 0;
  // Switching auto-kill off keeps a finished tween, but it must not keep one whose target has been
  // destroyed.
  Tween move = Tweens::Move(doomed.GetTransform(), {10, 0, 0}, 1).SetAutoKill(false).OnComplete([&] { ++completions; });
  Tween value = Tweens::Float(
      &hosted, [&hosted] { return hosted.fontSize; },
      [&hosted, &writes](float v) {
        hosted.fontSize = v;
        ++writes;
      },
      20, 1);
  // The callback touches `label` on another object: linking stops it with that object too.
  Tween linked = Tweens::MoveX(keeper.GetTransform(), 5, 0.5f).SetLink(doomed).OnComplete([&] { label.fontSize = 1; });
  StepSeconds(0.25f);
  // Of the three tweens, two lose their own target. The linked one moves an object that lives on
  // and stops only because of its link.
  Destroy(&doomed);
  Destroy(&host);
  const int writesBefore = writes + 1; // the frame of the destruction still writes
  StepSeconds(1);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_FALSE(linked.IsActive());
  EXPECT_EQ(completions, 0);
  EXPECT_LE(writes, writesBefore);
  // The value is unchanged because a tween stopped by its link does not run its completion
  // callback.
  EXPECT_EQ(label.fontSize, 10);
  move.Kill(true); // handles of dead tweens are harmless
  move.Restart();
  EXPECT_EQ(Tweens::Find()->ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayKillRestartAndCreateTweens) {
  SceneObject& o = Object("O");
  SceneObject& p = Object("P");
  Tween chained;
  int steps = 0;
  // Declared before it is assigned because the callback captures it by reference and uses it to
  // kill itself.
  Tween self;
  // OnUpdate kills its own tween on the third step; OnComplete of another starts a follow-up.
  // The callback owns a string, so it lives on the heap; it reads it after killing its own tween.
  std::string afterKill;
  const std::string tag = "still alive";
  // The string is captured by copy and so belongs to the callback. Reading it after Kill works
  // only if the callback is kept until it returns.
  self = Tweens::MoveX(o.GetTransform(), 10, 1).OnUpdate([&, tag] {
    if (++steps != 3) return;
    self.Kill();
    afterKill = tag;
  });
  Tweens::MoveZ(p.GetTransform(), 2, 0.25f).OnComplete([&] {
    chained = Tweens::MoveZ(p.GetTransform(), 4, 0.25f).SetEase(Ease::Linear);
    Tweens::KillAll(o.GetTransform()); // already dead: nothing to do
  });
  StepSeconds(0.25f);
  // The quarter second has 15 frames, so a count of 3 shows that no update followed the kill.
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(afterKill, "still alive");
  EXPECT_FALSE(self.IsActive());
  EXPECT_TRUE(chained.IsActive());
  // A little more than 0.25 s is stepped because the follow-up tween was created during a frame.
  StepSeconds(0.3f);
  EXPECT_EQ(p.GetTransform().Position().z, 4);
}

TEST_F(TweenTest, OnCompleteCanRestartAKeptTweenForEver) {
  SceneObject& o = Object("O");
  int completions = 0;
  Tween t;
  t = Tweens::MoveX(o.GetTransform(), 1, 0.25f).SetAutoKill(false).OnComplete([&] {
    ++completions;
    t.Restart();
  });
  // Slightly more than four durations are stepped, so that rounding in the frame times cannot hold
  // back the fourth completion.
  StepSeconds(1.01f);
  EXPECT_EQ(completions, 4);
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, RecycledSlotsDoNotAnswerToOldHandles) {
  SceneObject& o = Object("O");
  Tween old = Tweens::MoveX(o.GetTransform(), 10, 1);
  old.Kill();
  Tween fresh = Tweens::MoveX(o.GetTransform(), -10, 1).SetEase(Ease::Linear);
  EXPECT_FALSE(old == fresh);
  old.Kill();
  // If these calls reached the new tween, it would be paused and endless, and both checks below
  // would fail.
  old.SetLoops(-1).Pause();
  EXPECT_TRUE(fresh.IsPlaying());
  StepSeconds(1);
  EXPECT_EQ(o.GetTransform().Position().x, -10);
}

TEST_F(TweenTest, PoolGrowsOnceAndIsReused) {
  std::vector<SceneObject*> objs;
  for (int i = 0; i < 200; ++i) objs.push_back(&Object("O"));
  for (SceneObject* o : objs) Tweens::MoveX(o->GetTransform(), 1, 0.1f);
  // The capacity is taken while all 200 tweens are alive. The second batch starts after the first
  // has finished, so it must fit into the freed slots without growth.
  const size_t capacity = Tweens::Find()->Capacity();
  EXPECT_GE(capacity, 200u);
  StepSeconds(0.2f);
  EXPECT_EQ(Tweens::Find()->ActiveCount(), 0);
  for (SceneObject* o : objs) Tweens::MoveX(o->GetTransform(), 2, 0.1f);
  StepSeconds(0.2f);
  EXPECT_EQ(Tweens::Find()->Capacity(), capacity);
  for (SceneObject* o : objs) EXPECT_EQ(o->GetTransform().Position().x, 2);
}

TEST_F(TweenTest, EmptyHandleIgnoresEverything) {
  Tween none;
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
  // Each setter must return a usable handle for the chain to continue, and neither Complete nor
  // Kill(true) may run the callback.
  none.SetEase(Ease::InBack).SetLoops(3).SetDelay(1).OnComplete([] { FAIL(); }).ChangeEndValue(2.0f, true);
  none.Restart();
  none.Complete();
  none.Kill(true);
  EXPECT_EQ(none.Duration(), 0);
}

// Uses plain TEST instead of the fixture so that no world exists. The console is switched off
// around the call because the error is expected, then on again for later tests.
TEST(TweenWithoutWorld, CreatingLogsAndReturnsAnEmptyHandle) {
  LogCapture log;
  Log::SetConsoleEnabled(false);
  SceneObject loose("Loose");
  Tween t = Tweens::Move(loose.GetTransform(), {1, 1, 1}, 1);
  Log::SetConsoleEnabled(true);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(log.Count(LogLevel::Error, "no world"), 1);
  EXPECT_EQ(loose.GetTransform().Position(), Vec3(0));
}

TEST_F(TweenTest, TweenPlayerPlaysItsConfiguredTween) {
  SceneObject* o = Build(std::string(R"({"name": "Marker", "position": [1, 0, 0], "components": [
      {"type": "TweenPlayer", "_kind": "RotateBy", "_to": [0, 5, 0], "_duration": 0.5, "_ease": "Linear",
       "_loops": -1, "_loopType": "Incremental"}]})"));
  SceneObject* hop = Build(std::string(R"({"name": "Hop", "components": [
      {"type": "TweenPlayer", "_kind": "Move", "_to": [0, 2, 0], "_relative": true, "_duration": 1,
       "_curve": {"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]}}]})"));
  ASSERT_NE(o, nullptr);
  ASSERT_NE(hop, nullptr);
  StepSeconds(1);
  // Two loops of 5 degrees fit into the second. The other object's curve ends at 0, so its
  // relative move of 2 has brought it back to its starting height.
  EXPECT_NEAR(Yaw(o->GetTransform().LocalRotation()), 10, 0.05f);
  EXPECT_NEAR(hop->GetTransform().Position().y, 0, 1e-3);
  EXPECT_TRUE(log->lines.empty());
  o->SetActive(false); // disabling stops the tween
  EXPECT_FALSE(o->Get<TweenPlayer>()->Current().IsActive());
}

TEST_F(TweenTest, TweenPlayerWithBadFieldsLogsEachAndKeepsSafeDefaults) {
  SceneObject* o = Build(std::string(R"({"name": "Bad", "components": [
      {"type": "TweenPlayer", "_kind": "Wobble", "_ease": "Bouncy", "_curve": {"keys": [[0]]}}]})"));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "_kind"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "_ease"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "_curve"), 1);
  EXPECT_FALSE(o->Get<TweenPlayer>()->Current().IsActive());
  StepSeconds(0.5f);
  EXPECT_EQ(o->GetTransform().Position(), Vec3(0));
}

TEST_F(TweenTest, SampleSceneLoadsCleanAndAnimates) {
  ASSERT_TRUE(Templates::LoadScene("samples/tweens"));
  SceneObject* spinner = GetScene().Find("Spinner");
  SceneObject* brain = GetScene().Find("Camera/Brain");
  ASSERT_NE(spinner, nullptr);
  ASSERT_NE(brain, nullptr);
  const int players = static_cast<int>(GetScene().FindAll<TweenPlayer>().size());
  StepSeconds(2);
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log->lines.empty()) << log->lines.front().text;
  // One running tween per player after two seconds means that none has ended or failed to start.
  EXPECT_EQ(Tweens::Find()->ActiveCount(), players); // all endless
  EXPECT_NEAR(Yaw(spinner->GetTransform().LocalRotation()), 20, 0.05f);
  EXPECT_EQ(brain->GetTransform().Position(), Vec3(0, 18, -14));
}

namespace {
/// Stands in for the collision world: trigger callbacks run inside its step and may start the
/// world's very first tween (a safe's door), which adds the Tweens system mid-step.
class TriggeringSystem : public WorldSystem {
public:
  explicit TriggeringSystem(Transform& door) : _door(door) {}
  void FixedStep(float) override {
    // The flag limits this to the first step; without it, each step would start another tween on
    // the door.
    if (!_opened) _tween = Tweens::LocalRotate(_door, math::Euler(0, -125, 0), 1);
    _opened = true;
  }
  Tween _tween;

private:
  Transform& _door;
  bool _opened = false;
};
} // namespace

TEST_F(TweenTest, FirstTweenMayStartInsideAnotherSystemsStep) {
  SceneObject& door = Object("Door");
  auto& physics = world->AddSystem<TriggeringSystem>(door.GetTransform());
  for (int i = 0; i < 3; ++i) world->AddSystem<WorldSystem>(); // systems stepped after it; a full list
  // The Tweens system is absent until the first tween is made, which is the precondition for
  // adding it in the middle of a step.
  ASSERT_EQ(Tweens::Find(), nullptr);
  // The extra 0.1 s covers the step in which the tween is created.
  StepSeconds(1.1f);
  EXPECT_NE(Tweens::Find(), nullptr);
  EXPECT_FALSE(physics._tween.IsActive());
  EXPECT_TRUE(SameRotation(door.GetTransform().LocalRotation(), math::Euler(0, -125, 0)));
}
