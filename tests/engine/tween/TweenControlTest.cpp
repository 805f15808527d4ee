/*
 * Covers steering a tween after it has been created: changing its end value, restarting,
 * completing, killing, pausing and scaling time. Each test starts tweens on transforms or on a
 * component's fields, advances the world by a known time and compares the value reached with the
 * one worked out by hand. Tweens that are to be used again after finishing switch auto-kill off,
 * because otherwise the handle goes dead at the end.
 */
#include "TweenFixture.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Its plain fields are reached through getter and setter lambdas, with the component itself as the
// tween's target.
class Panel : public Component {
  SCRAPDAYS_COMPONENT(Panel)
public:
  float alpha = 0;
  int shown = 0;
};

// As an ease this rises to 1 at half time and returns to 0, so a finished tween leaves its value
// at the start rather than at the end value.
Curve Flash() { return Curve({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}}); }
} // namespace

TEST_F(TweenTest, ChangeEndValueWithAndWithoutReadingTheStartAgain) {
  SceneObject& a = Object("A");
  SceneObject& b = Object("B");
  // This one is kept alive for the later Restart; the other is recycled when it finishes, which
  // the last check depends on.
  Tween ta = Tweens::MoveX(a.GetTransform(), 10, 1).SetEase(Ease::Linear).SetAutoKill(false);
  Tween tb = Tweens::MoveX(b.GetTransform(), 10, 1).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  ta.ChangeEndValue(20.0f, true); // from 5 to 20 over the rest of the same second
  tb.ChangeEndValue(20.0f);       // still from 0, now to 20
  StepSeconds(0.25f);
  // The change keeps the elapsed time, so both tweens are at three quarters: 5 + 15 x 0.75 = 16.25
  // here and 20 x 0.75 = 15 for the other.
  EXPECT_NEAR(a.GetTransform().Position().x, 5 + 15 * 0.75f, 1e-2);
  EXPECT_NEAR(b.GetTransform().Position().x, 15, 1e-2);
  ta.Restart(); // back to the start read by the change
  EXPECT_NEAR(a.GetTransform().Position().x, 5, 1e-2);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(a.GetTransform().Position().x, 20);
  EXPECT_EQ(tb.ChangeEndValue(Vec3(1, 2, 3)).IsActive(), false); // finished and recycled: no effect
}

TEST_F(TweenTest, ChangeEndValueOfTheWrongTypeIsIgnoredWithAWarning) {
  SceneObject& a = Object("A");
  Tween t = Tweens::Move(a.GetTransform(), {10, 0, 0}, 1);
  // Move animates a Vec3, so a float does not fit. The tween must carry on to its original target.
  t.ChangeEndValue(3.0f);
  EXPECT_EQ(log->Count(LogLevel::Warning, "ChangeEndValue"), 1);
  StepSeconds(1);
  EXPECT_EQ(a.GetTransform().Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, KeptAliveFlashReplaysFromTheStartOnEveryDamage) {
  // The damage overlay: one reusable alpha tween, completed at once, then restarted per hit.
  SceneObject& o = Object("Overlay");
  Panel& p = o.Add<Panel>();
  // Start and end are both 0 here, so completing it at once shows nothing and merely leaves a
  // finished tween ready for reuse.
  Tween flash = Tweens::Float(
                    &p, [&p] { return p.alpha; }, [&p](float v) { p.alpha = v; }, p.alpha, 0.5f)
                    .SetEase(Flash())
                    .SetAutoKill(false);
  flash.Complete();
  EXPECT_TRUE(flash.IsActive());
  EXPECT_TRUE(flash.IsComplete());
  EXPECT_EQ(p.alpha, 0);

  auto onDamage = [&] {
    // The alpha is reset first because the change reads the start through the getter. A hit in the
    // middle of a flash would otherwise start from the brightness of that moment.
    p.alpha = 0;
    flash.ChangeEndValue(1.0f, 0.5f, true);
    flash.Restart();
  };
  onDamage();
  StepSeconds(0.1f);
  const float early = p.alpha;
  EXPECT_GT(early, 0);
  onDamage(); // a second hit 0.1 s later starts the flash again
  EXPECT_EQ(p.alpha, 0);
  StepSeconds(0.1f);
  EXPECT_NEAR(p.alpha, early, 1e-4);
  // This brings the time since the second hit to 0.25 s, half of the 0.5 s duration, where the
  // curve peaks.
  StepSeconds(0.15f);
  EXPECT_NEAR(p.alpha, 1, 1e-3);
  StepSeconds(0.25f);
  EXPECT_EQ(p.alpha, 0);
  EXPECT_TRUE(flash.IsActive());
}

TEST_F(TweenTest, CounterCountsFromTheShownValueToEachNewTotal) {
  SceneObject& o = Object("Caps");
  Panel& p = o.Add<Panel>();
  Tween count = Tweens::Int(
                    &p, [&p] { return p.shown; }, [&p](int v) { p.shown = v; }, p.shown, 0.5f)
                    .SetAutoKill(false);
  StepSeconds(0.5f);
  // The tween has already finished at 0, so the new end value needs the Restart after it to play.
  count.ChangeEndValue(100.0f, true);
  count.Restart();
  StepSeconds(0.25f);
  const int midway = p.shown;
  EXPECT_GT(midway, 0);
  EXPECT_LT(midway, 100);
  count.ChangeEndValue(40.0f, true); // a spend while counting up: down from what is shown
  // Restarting gives the way down the full 0.5 s, although only half of the count up had run.
  count.Restart();
  StepSeconds(0.5f);
  EXPECT_EQ(p.shown, 40);
}

TEST_F(TweenTest, RestartReplaysAFinishedKeptTweenWithItsDelay) {
  SceneObject& o = Object("O");
  int completions = 0;
  Tween t = Tweens::MoveX(o.GetTransform(), 10, 0.5f)
                .SetEase(Ease::Linear)
                .SetDelay(0.25f)
                .SetAutoKill(false)
                .OnComplete([&] { ++completions; });
  StepSeconds(1);
  ASSERT_EQ(completions, 1);
  t.Restart();
  // Restart puts the target back at its start at once, before the delay has passed.
  EXPECT_EQ(o.GetTransform().Position().x, 0);
  StepSeconds(0.25f);
  EXPECT_NEAR(o.GetTransform().Position().x, 0, 1e-3); // the delay again
  StepSeconds(0.5f);
  EXPECT_EQ(completions, 2);
  // Passing false leaves the delay out, so 0.25 s is already half of the move.
  t.Restart(false);
  StepSeconds(0.25f);
  EXPECT_NEAR(o.GetTransform().Position().x, 5, 1e-2);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  SceneObject& a = Object("A");
  SceneObject& b = Object("B");
  int doneA = 0, doneB = 0;
  Tween ta = Tweens::MoveX(a.GetTransform(), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++doneA; });
  Tween tb = Tweens::MoveX(b.GetTransform(), 10, 1).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++doneB; });
  StepSeconds(0.5f);
  ta.Kill();
  // Killing with completion jumps over the remaining loops: three incremental loops of 10 end at
  // 30, and the callback runs once.
  tb.Kill(true);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tb.IsActive());
  EXPECT_EQ(doneA, 0);
  EXPECT_EQ(doneB, 1);
  EXPECT_NEAR(a.GetTransform().Position().x, 5, 1e-2);
  EXPECT_EQ(b.GetTransform().Position().x, 30); // the end of the last loop
  StepSeconds(1);
  EXPECT_NEAR(a.GetTransform().Position().x, 5, 1e-2);
  tb.Kill(true); // a dead handle does nothing
  EXPECT_EQ(doneB, 1);
}

TEST_F(TweenTest, KillAllStopsEveryTweenOfOneTargetOnly) {
  SceneObject& a = Object("A");
  SceneObject& b = Object("B");
  Panel& p = a.Add<Panel>();
  Tweens::Move(a.GetTransform(), {10, 0, 0}, 1);
  Tweens::Scale(a.GetTransform(), {2, 2, 2}, 1);
  Tween value = Tweens::Float(
      &p, [&p] { return p.alpha; }, [&p](float v) { p.alpha = v; }, 1, 1);
  Tween other = Tweens::Move(b.GetTransform(), {10, 0, 0}, 1);
  // The target is the Transform itself, so the Panel's tween goes on although both belong to the
  // same object.
  EXPECT_EQ(Tweens::KillAll(a.GetTransform()), 2);
  EXPECT_TRUE(value.IsActive());
  EXPECT_EQ(Tweens::KillAll(p, true), 1);
  EXPECT_EQ(p.alpha, 1);
  StepSeconds(1);
  // No frame ran before these tweens were killed, so the position was not touched.
  EXPECT_EQ(a.GetTransform().Position(), Vec3(0));
  EXPECT_FALSE(other.IsActive());
  EXPECT_EQ(b.GetTransform().Position(), Vec3(10, 0, 0));
}

TEST_F(TweenTest, PauseAndTimeScaleZeroStopGameTimeTweensButNotUnscaledOnes) {
  SceneObject& paused = Object("Paused");
  SceneObject& game = Object("Game");
  SceneObject& real = Object("Real");
  Tween tp = Tweens::MoveX(paused.GetTransform(), 10, 1).SetEase(Ease::Linear);
  Tweens::MoveX(game.GetTransform(), 10, 1).SetEase(Ease::Linear);
  Tweens::MoveX(real.GetTransform(), 10, 1).SetEase(Ease::Linear).SetUpdate(true);
  StepSeconds(0.25f);
  tp.Pause();
  EXPECT_FALSE(tp.IsPlaying());
  Time::SetScale(0);
  // Thirty frames are half a second of real time. The unscaled tween goes from 2.5 to 7.5 while
  // the game-time ones stand still.
  world->StepFrames(30);
  EXPECT_NEAR(paused.GetTransform().Position().x, 2.5f, 1e-2);
  EXPECT_NEAR(game.GetTransform().Position().x, 2.5f, 1e-2);
  EXPECT_NEAR(real.GetTransform().Position().x, 7.5f, 1e-2);
  Time::SetScale(1);
  tp.Play();
  StepSeconds(0.25f);
  EXPECT_NEAR(paused.GetTransform().Position().x, 5, 1e-2);
  EXPECT_NEAR(game.GetTransform().Position().x, 5, 1e-2);
  EXPECT_EQ(real.GetTransform().Position().x, 10);
}

TEST_F(TweenTest, HalfTimeScaleHalvesTheSpeedOfGameTimeTweens) {
  SceneObject& o = Object("O");
  Tweens::MoveX(o.GetTransform(), 10, 1).SetEase(Ease::Linear);
  Time::SetScale(0.5f);
  // Sixty frames are one real second but half a second of game time, hence half the distance.
  world->StepFrames(60);
  EXPECT_NEAR(o.GetTransform().Position().x, 5, 1e-2);
}
