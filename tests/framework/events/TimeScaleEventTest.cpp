/*
 * Checks how time scale events change the engine's game clock, with a TimeScaler in the scene and
 * without one. Tests trigger a request, step real seconds and read the scale back from the global
 * Time. A scale set without easing is in force as soon as the call returns.
 */
#include "framework/events/TimeScaleEvent.h"

#include "engine/core/Time.h"
#include "framework/events/TimeScaler.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

class TimeScaleEventTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    scaler = &GetScene().Create("Managers").Add<TimeScaler>();
  }
  TimeScaler* scaler = nullptr;
};

TEST_F(TimeScaleEventTest, FreezeStopsGameTimeUntilUnfreeze) {
  TimeScaleEvent::Freeze();
  EXPECT_EQ(Time::Scale(), 0);
  const double before = Time::GameTime();
  // Steps real time; the game clock must not move at all while the scale is 0.
  StepSeconds(2);
  EXPECT_EQ(Time::GameTime(), before);
  EXPECT_EQ(Time::Scale(), 0); // no end
  TimeScaleEvent::Unfreeze();
  EXPECT_EQ(Time::Scale(), 1);
  StepSeconds(1);
  EXPECT_NEAR(Time::GameTime() - before, 1, 1e-3);
}

TEST_F(TimeScaleEventTest, TimedScaleHoldsForRealSecondsThenGoesBack) {
  // A scale of 0.25 for one second. Counted in game time the hold would last four real seconds, so
  // being back at 1 after 0.9 + 0.2 = 1.1 s shows that real time is used.
  TimeScaleEvent::Trigger(TimeScaleMethod::For, 0.25f, 1, false, 0, false);
  EXPECT_EQ(Time::Scale(), 0.25f);
  StepSeconds(0.9f);
  EXPECT_EQ(Time::Scale(), 0.25f);
  StepSeconds(0.2f);
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_LT(scaler->Remaining(), 0);
}

TEST_F(TimeScaleEventTest, LerpApproachesTheScaleAtItsSpeed) {
  // Eases from 1 towards 0 at 2 per second: after 0.25 s the scale is 1 - 2 x 0.25 = 0.5. It
  // reaches 0 after 0.5 s and must still be there at 0.75 s.
  TimeScaleEvent::Trigger(TimeScaleMethod::For, 0, 0, true, 2, true);
  EXPECT_EQ(Time::Scale(), 1);
  StepSeconds(0.25f);
  EXPECT_NEAR(Time::Scale(), 0.5f, 1e-3);
  StepSeconds(0.5f);
  EXPECT_EQ(Time::Scale(), 0);
  TimeScaleEvent::Unfreeze(); // at once, not eased
  EXPECT_EQ(Time::Scale(), 1);
}

TEST_F(TimeScaleEventTest, NewRequestReplacesATimedOne) {
  TimeScaleEvent::Trigger(TimeScaleMethod::For, 0.5f, 0.5f, false, 0, false);
  // If the timed request were still running, its end after 0.5 s would set the scale back to 1 and
  // undo the freeze.
  TimeScaleEvent::Freeze();
  StepSeconds(1);
  EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(TimeScaleEventTest, BadNumbersAreRejectedOrClamped) {
  TimeScaleEvent::Trigger(TimeScaleMethod::For, std::nanf(""), 1, false, 0, false);
  EXPECT_EQ(log->Count(LogLevel::Error, "TimeScaleEvent"), 1);
  EXPECT_EQ(Time::Scale(), 1);
  // A negative scale counts as a valid request and is clamped to 0, whereas the NaN above is
  // refused with an error and leaves the scale alone.
  TimeScaleEvent::Trigger(TimeScaleMethod::For, -3, 0, false, 0, true);
  EXPECT_EQ(Time::Scale(), 0);
}

TEST_F(TestWorld, WithoutATimeScalerPauseAndResumeStillWork) {
  TimeScaleEvent::Freeze();
  EXPECT_EQ(Time::Scale(), 0);
  TimeScaleEvent::Unfreeze();
  EXPECT_EQ(Time::Scale(), 1);
  EXPECT_TRUE(log->lines.empty());
  // A timed scale is applied as well, but unlike Freeze and Unfreeze it logs a warning.
  TimeScaleEvent::Trigger(TimeScaleMethod::For, 0.5f, 2, false, 0, false);
  EXPECT_EQ(Time::Scale(), 0.5f);
  EXPECT_EQ(log->Count(LogLevel::Warning, "no TimeScaler"), 1);
}
