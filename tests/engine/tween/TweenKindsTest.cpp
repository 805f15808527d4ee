/*
 * Runs each kind of tween, from moves, turns and scales to floats, ints, vectors and colours, and
 * checks its course and its final value. Values outside a transform are read and written through
 * lambdas that hold a reference to the owning component. The tests also fix the timing that the
 * kinds share: a tween reads its start when it first runs, not when it is created, and one created
 * during a frame first advances in the next. Sixty frames make one second.
 */
#include "TweenFixture.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {
/// A value owner as UI code has one: a component holding a float, an int, a position and a colour.
class Holder : public Component {
  SCRAPDAYS_COMPONENT(Holder)
public:
  float size = 10;
  int count = 0;
  Vec2 anchored{0};
  Vec4 colour{0.2f, 0.4f, 0.6f, 1};
};

/// Starts a tween from inside a frame, as gameplay code does.
class Starter : public Component {
  SCRAPDAYS_COMPONENT(Starter)
public:
  // The handle is kept so that the test can ask whether the tween is still running.
  Tween tween;
  void OnStart() override { tween = Tweens::MoveX(GetTransform(), 6, 0.1f).SetEase(Ease::Linear); }
};
} // namespace

TEST_F(TweenTest, TweenMadeDuringAFrameCountsFromTheNextFrame) {
  SceneObject& o = Object("O");
  Starter& s = o.Add<Starter>();
  // This frame runs OnStart, so the tween exists but has not moved. Its 0.1 s is six frames at one
  // unit each: three frames reach 3, two more reach 5 and the sixth ends it at 6.
  StepFrames(1);
  ASSERT_TRUE(s.tween.IsActive());
  EXPECT_EQ(o.GetTransform().Position().x, 0);
  StepFrames(3); // half of 0.1 s
  EXPECT_NEAR(o.GetTransform().Position().x, 3, 1e-3);
  StepFrames(2);
  EXPECT_TRUE(s.tween.IsActive());
  StepFrames(1);
  EXPECT_FALSE(s.tween.IsActive());
  EXPECT_EQ(o.GetTransform().Position().x, 6);
}

TEST_F(TweenTest, EveryKindEndsExactlyAtItsEndValue) {
  // The parent's offset of 100 tells local from world space: a local x of 1 must appear as 101 in
  // the world.
  SceneObject& parent = Object("Parent", {100, 0, 0});
  SceneObject& a = Object("A");
  SceneObject& b = GetScene().Create("B", &parent);
  SceneObject& c = Object("C", {1, 2, 3});
  SceneObject& d = Object("D");
  Holder& h = d.Add<Holder>();

  Tweens::Move(a.GetTransform(), {3, 4, 5}, 1);
  Tweens::LocalMove(b.GetTransform(), {1, 0, 0}, 0.5f);
  Tweens::MoveY(c.GetTransform(), -20, 1).SetEase(Ease::InCirc);
  Tweens::LocalRotate(d.GetTransform(), math::Euler(0, -125, 0), 1).SetEase(Ease::InOutCubic);
  Tweens::Scale(c.GetTransform(), {6, 6, 6}, 0.35f);
  Tweens::Float(
      &h, [&h] { return h.size; }, [&h](float v) { h.size = v; }, 24, 1);
  Tweens::Int(
      &h, [&h] { return h.count; }, [&h](int v) { h.count = v; }, 100, 0.5f);
  Tweens::Vector2(
      &h, [&h] { return h.anchored; }, [&h](Vec2 v) { h.anchored = v; }, {-400, 0}, 0.75f)
      .SetEase(Ease::OutBack);
  Tweens::Fade(
      &h, [&h] { return h.colour; }, [&h](Vec4 v) { h.colour = v; }, 0, 0.1f);

  StepSeconds(1);
  // Exact comparison is intended, since the last step has to land on the end value without
  // interpolation error, even for an ease that overshoots on the way.
  EXPECT_EQ(a.GetTransform().Position(), Vec3(3, 4, 5));
  EXPECT_EQ(b.GetTransform().LocalPosition(), Vec3(1, 0, 0));
  EXPECT_EQ(b.GetTransform().Position(), Vec3(101, 0, 0));
  EXPECT_EQ(c.GetTransform().Position(), Vec3(1, -20, 3)); // only the height moved
  // A quaternion and its negative are the same rotation, so comparing components could fail for a
  // correct result.
  EXPECT_TRUE(SameRotation(d.GetTransform().LocalRotation(), math::Euler(0, -125, 0)));
  EXPECT_EQ(c.GetTransform().LocalScale(), Vec3(6));
  EXPECT_EQ(h.size, 24);
  EXPECT_EQ(h.count, 100);
  EXPECT_EQ(h.anchored, Vec2(-400, 0));
  EXPECT_EQ(h.colour, Vec4(0.2f, 0.4f, 0.6f, 0)); // only the alpha changed
  EXPECT_EQ(Tweens::Find()->ActiveCount(), 0);    // finished tweens go back to the pool
}

TEST_F(TweenTest, LinearProgressFollowsGameTimeAndStartsAfterCreation) {
  SceneObject& a = Object("A", {0, 0, 0});
  Tween t = Tweens::Move(a.GetTransform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  a.GetTransform().SetPosition({2, 0, 0}); // the start is read when the tween first runs
  StepSeconds(0.5f);
  // Half of the way from 2 to 10 is 6; a start read at creation would have given 5.
  EXPECT_NEAR(a.GetTransform().Position().x, 6, 1e-3);
  EXPECT_TRUE(t.IsPlaying());
  EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3);
}

TEST_F(TweenTest, IntTweenRoundsAndReportsEveryStep) {
  SceneObject& o = Object("Counter");
  Holder& h = o.Add<Holder>();
  h.count = 3;
  int updates = 0;
  std::vector<int> shown;
  Tweens::Int(
      &h, [&h] { return h.count; }, [&h](int v) { h.count = v; }, 7, 0.1f)
      .SetEase(Ease::Linear)
      .OnUpdate([&] {
        ++updates;
        // The setter has already run when OnUpdate is called, so this records the value of the
        // current frame.
        shown.push_back(h.count);
      });
  StepFrames(6);
  EXPECT_EQ(updates, 6);
  // The raw values are 3.67, 4.33, 5, 5.67, 6.33 and 7. Truncating instead of rounding would give
  // 3 first.
  EXPECT_EQ(shown, (std::vector<int>{4, 4, 5, 6, 6, 7}));
}

TEST_F(TweenTest, RotateTakesTheShortestWay) {
  SceneObject& o = Object("Door");
  o.GetTransform().SetRotation(math::Euler(0, 170, 0));
  Tweens::Rotate(o.GetTransform(), math::Euler(0, -170, 0), 1).SetEase(Ease::Linear);
  StepSeconds(0.5f);
  // The short way is 20 degrees and its middle lies on 180, where the yaw may come out with either
  // sign.
  EXPECT_NEAR(std::abs(Yaw(o.GetTransform().Rotation())), 180, 0.05f); // through 180, not through 0
  StepSeconds(0.5f);
  EXPECT_NEAR(Yaw(o.GetTransform().Rotation()), -170, 0.05f);
}

TEST_F(TweenTest, JumpHopsToItsHeightAndLandsAtTheTarget) {
  SceneObject& one = Object("One");
  SceneObject& two = Object("Two");
  // The numbers after the target are height, hop count and duration. Each hop is a parabola 4 x
  // height x s x (1 - s), and the second object's two hops share the one second, so each takes
  // half of it.
  Tweens::Jump(one.GetTransform(), {10, 0, 0}, 8, 1, 1).SetEase(Ease::Linear);
  Tweens::Jump(two.GetTransform(), {0, 0, 4}, 2, 2, 1).SetEase(Ease::Linear);
  StepSeconds(0.25f);
  EXPECT_NEAR(one.GetTransform().Position().y, 6, 1e-2); // 8 x 4 x 0.25 x 0.75
  EXPECT_NEAR(two.GetTransform().Position().y, 2, 1e-2); // top of the first hop
  StepSeconds(0.25f);
  EXPECT_NEAR(one.GetTransform().Position().y, 8, 1e-2);
  EXPECT_NEAR(one.GetTransform().Position().x, 5, 1e-2);
  EXPECT_NEAR(two.GetTransform().Position().y, 0, 1e-2); // between the hops
  StepSeconds(0.5f);
  EXPECT_EQ(one.GetTransform().Position(), Vec3(10, 0, 0));
  EXPECT_EQ(two.GetTransform().Position(), Vec3(0, 0, 4));
}

TEST_F(TweenTest, CurveEaseHopsTheModelAndLandsItWhereItStarted) {
  // The pick-up hop: local height from y to y + 1 shaped by a curve that rises to 1 and falls to 0.
  Curve hop;
  std::string error;
  ASSERT_TRUE(
      Curve::FromJson(nlohmann::json::parse(R"({"keys": [[0, 0, 0, 0], [0.5, 1, 0, 0], [1, 0, 0, 0]]})"), hop, error));
  SceneObject& model = Object("Model", {0, 0.5f, 0});
  bool done = false;
  Tweens::LocalMoveY(model.GetTransform(), 1.5f, 0.4f).SetEase(hop).OnComplete([&] { done = true; });
  StepSeconds(0.2f);
  // The end value of 1.5 is reached at half time, where the curve is 1. At the end the curve is 0,
  // which brings the model back to 0.5 although the tween has completed.
  EXPECT_NEAR(model.GetTransform().LocalPosition().y, 1.5f, 1e-3);
  StepSeconds(0.2f);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(model.GetTransform().LocalPosition().y, 0.5f);
}

TEST_F(TweenTest, EmptyCurveEasesLinearlyWithAWarning) {
  SceneObject& o = Object("O");
  // A curve without keys evaluates to 0, which would hold the object at its start, so linear
  // easing takes its place.
  Tweens::MoveX(o.GetTransform(), 10, 1).SetEase(Curve());
  EXPECT_EQ(log->Count(LogLevel::Warning, "no keys"), 1);
  StepSeconds(0.5f);
  EXPECT_NEAR(o.GetTransform().Position().x, 5, 1e-3);
}
