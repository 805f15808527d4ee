/*
 * Checks how repeated and delayed tweens turn elapsed time into a value. A table runs the same
 * linear move through the loop types at chosen moments, and separate tests cover eased yoyo,
 * rotations that add up over loops, and the moment at which a delayed tween reads its start.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {
struct LoopRow {
  const char* name;
  LoopType type;
  // A count of -1 repeats without end, so such rows are not expected to complete.
  int loops;
  float at;       // seconds after the start
  float expected; // x of a linear 1 s move from 0 to 10
  bool complete;
};
// Incremental loops add the whole distance each time: at 2.5 s two finished loops give 20 and half
// of the third adds 5.
const LoopRow kLoopTable[] = {
    {"restart mid second loop", LoopType::Restart, 3, 1.5f, 5, false},
    {"restart finished", LoopType::Restart, 3, 3.5f, 10, true},
    {"yoyo on its way back", LoopType::Yoyo, 2, 1.25f, 7.5f, false},
    {"yoyo finished at the start", LoopType::Yoyo, 2, 2.5f, 0, true},
    {"yoyo odd count ends at the end", LoopType::Yoyo, 3, 3.5f, 10, true},
    {"incremental keeps adding", LoopType::Incremental, 3, 2.5f, 25, false},
    {"incremental finished", LoopType::Incremental, 3, 3.5f, 30, true},
    {"endless restart", LoopType::Restart, -1, 10.25f, 2.5f, false},
    {"endless incremental", LoopType::Incremental, -1, 10.5f, 105, false},
};
} // namespace

TEST_F(TweenTest, LoopsRestartYoyoAndIncremental) {
  for (const LoopRow& r : kLoopTable) {
    SCOPED_TRACE(r.name);
    SceneObject& o = Object(r.name);
    int completions = 0;
    Tween t = Tweens::MoveX(o.GetTransform(), 10, 1)
                  .SetEase(Ease::Linear)
                  .SetLoops(r.loops, r.type)
                  .SetAutoKill(false)
                  .OnComplete([&] { ++completions; });
    StepSeconds(r.at);
    EXPECT_NEAR(o.GetTransform().Position().x, r.expected, 1e-2);
    EXPECT_EQ(t.IsComplete(), r.complete);
    EXPECT_EQ(completions, r.complete ? 1 : 0);
    // Endless tweens would otherwise keep running while the following rows are stepped.
    t.Kill();
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsInTime) {
  SceneObject& o = Object("Bob");
  Tweens::MoveY(o.GetTransform(), -20, 1).SetEase(Ease::InCirc).SetLoops(-1, LoopType::Yoyo);
  StepSeconds(1.25f); // a quarter of the way back: the mirror of InCirc at 0.75
  // The ease is read at the mirrored time, which gives about -6.8. Running InCirc afresh from the
  // far end would give about -19.4.
  EXPECT_NEAR(o.GetTransform().Position().y, -20 * ease::Evaluate(Ease::InCirc, 0.75f), 1e-2);
}

TEST_F(TweenTest, IncrementalRotateByKeepsTurning) {
  // The weapon-radius spin: 5 degrees per 0.5 s about the vertical axis, endless.
  SceneObject& o = Object("Spin");
  Tween t = Tweens::RotateBy(o.GetTransform(), {0, 5, 0}, 0.5f)
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental)
                .SetAutoKill(false);
  StepSeconds(2);
  // Two seconds are four loops of 5 degrees; sixteen more bring the total to 36 loops, or 180
  // degrees.
  EXPECT_NEAR(Yaw(o.GetTransform().LocalRotation()), 20, 0.05f);
  StepSeconds(16);
  EXPECT_NEAR(std::abs(Yaw(o.GetTransform().LocalRotation())), 180, 0.05f); // beyond what one slerp could reach
  EXPECT_TRUE(t.IsPlaying());
  // One loop of slack allows for rounding in the summed frame times.
  EXPECT_GE(t.CompletedLoops(), 35);
}

TEST_F(TweenTest, IncrementalRotateToAddsTheSameTurnEachLoop) {
  SceneObject& o = Object("Spin");
  Tweens::LocalRotate(o.GetTransform(), math::Euler(0, 40, 0), 1)
      .SetEase(Ease::Linear)
      .SetLoops(3, LoopType::Incremental);
  StepSeconds(2.5f);
  // Two and a half loops of 40 degrees make 100, and the third ends at 120.
  EXPECT_NEAR(Yaw(o.GetTransform().LocalRotation()), 100, 0.05f);
  StepSeconds(1);
  EXPECT_NEAR(Yaw(o.GetTransform().LocalRotation()), 120, 0.05f);
}

TEST_F(TweenTest, DelayWaitsAndReadsTheStartAfterIt) {
  SceneObject& o = Object("O");
  Tween t = Tweens::MoveX(o.GetTransform(), 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
  StepSeconds(0.25f);
  o.GetTransform().SetPosition({4, 0, 0});
  StepSeconds(0.25f);
  EXPECT_NEAR(o.GetTransform().Position().x, 4, 1e-4);
  StepSeconds(0.5f);
  // The object was moved to 4 during the delay, so half of the way to 10 is 7.
  EXPECT_NEAR(o.GetTransform().Position().x, 7, 1e-2);
  StepSeconds(0.5f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(o.GetTransform().Position().x, 10);
}
