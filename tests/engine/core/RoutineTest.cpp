/*
 * Runs a component's coroutines in a test world and checks when they resume and what ends them. A
 * routine adds a word to the runner's steps at each stage, so the tests read its progress from the
 * length and last entry of that list.
 */
#include "engine/scene/Registry.h"
#include "support/TestWorld.h"

#include <vector>

using namespace engine;

namespace {
class Runner : public Component {
  SCRAPDAYS_COMPONENT(Runner)
public:
  std::vector<std::string> steps;
  // Goes through one wait of each kind in turn: game time, a single frame, then real time.
  Routine Waits() {
    steps.push_back("begin");
    co_await WaitSeconds(0.5f);
    steps.push_back("game");
    co_await NextFrame();
    steps.push_back("frame");
    co_await WaitRealSeconds(0.2f);
    steps.push_back("real");
  }
  Routine Child() {
    co_await WaitSeconds(0.1f);
    steps.push_back("child");
  }
  Routine Parent() {
    co_await Child();
    steps.push_back("parent");
  }
};
REGISTER_COMPONENT(Runner);
using Routines = TestWorld;
} // namespace

TEST_F(Routines, RunsToTheFirstWaitAtOnceAndResumesOnGameTime) {
  auto& r = GetScene().Create("A").Add<Runner>();
  r.StartRoutine(r.Waits());
  EXPECT_EQ(r.steps, (std::vector<std::string>{"begin"}));
  // The wait is 0.5 s, so 0.45 s must not wake it and the next 0.05 s must.
  StepSeconds(0.45f);
  EXPECT_EQ(r.steps.size(), 1u);
  StepSeconds(0.05f);
  EXPECT_EQ(r.steps.size(), 2u);
  StepFrames(1);
  EXPECT_EQ(r.steps.back(), "frame");
}

TEST_F(Routines, GameTimeWaitsStopAtScaleZeroButRealTimeWaitsGoOn) {
  auto& r = GetScene().Create("A").Add<Runner>();
  r.StartRoutine(r.Waits());
  Time::SetScale(0);
  StepSeconds(2);
  EXPECT_EQ(r.steps.size(), 1u);
  Time::SetScale(1);
  StepSeconds(0.5f);
  StepFrames(1);
  ASSERT_EQ(r.steps.back(), "frame");
  Time::SetScale(0);
  // With the scale at 0 game time stands still, yet 0.25 s is enough to finish the 0.2 s wait on
  // real time.
  StepSeconds(0.25f);
  EXPECT_EQ(r.steps.back(), "real");
}

TEST_F(Routines, StopWhenTheOwnerIsDisabledOrDestroyed) {
  SceneObject& o = GetScene().Create("A");
  auto& r = o.Add<Runner>();
  RoutineId id = r.StartRoutine(r.Waits());
  EXPECT_TRUE(r.IsRoutineRunning(id));
  o.SetActive(false);
  EXPECT_FALSE(r.IsRoutineRunning(id));
  // Switching the object off ends the routine rather than pausing it: once active again it adds no
  // step in a whole second.
  o.SetActive(true);
  StepSeconds(1);
  EXPECT_EQ(r.steps.size(), 1u);
  r.StartRoutine(r.Waits());
  Destroy(&o);
  StepSeconds(1); // would crash or grow steps if the routine outlived its owner
  EXPECT_EQ(GetScene().Roots().size(), 0u);
}

TEST_F(Routines, AwaitingARoutineWaitsForItToFinish) {
  auto& r = GetScene().Create("A").Add<Runner>();
  r.StartRoutine(r.Parent());
  StepSeconds(0.05f);
  EXPECT_TRUE(r.steps.empty());
  // That makes 0.15 s in all, past the child's 0.1 s; the parent goes on within the same span.
  StepSeconds(0.1f);
  EXPECT_EQ(r.steps, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(Routines, InactiveComponentCannotStartARoutine) {
  SceneObject& o = GetScene().Create("A");
  auto& r = o.Add<Runner>();
  o.SetActive(false);
  EXPECT_FALSE(r.StartRoutine(r.Waits()));
  EXPECT_EQ(log->Count(LogLevel::Warning, "not active"), 1);
}

TEST_F(Routines, CallLaterRunsOnGameTimeAndEndsWithItsOwner) {
  SceneObject& o = GetScene().Create("A");
  auto& r = o.Add<Runner>();
  int calls = 0;
  r.CallLater([&] { ++calls; }, 0.3f);
  StepSeconds(0.25f);
  EXPECT_EQ(calls, 0);
  StepSeconds(0.1f);
  EXPECT_EQ(calls, 1);
  // This call is still pending when its owner is destroyed, so the count has to stay at 1.
  r.CallLater([&] { ++calls; }, 0.3f);
  Destroy(&o);
  StepSeconds(1);
  EXPECT_EQ(calls, 1);
}
