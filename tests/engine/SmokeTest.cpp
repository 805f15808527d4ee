/*
 * Steps one second and checks game time to within a millisecond.
 */
#include "support/TestWorld.h"
using Smoke = TestWorld;
TEST_F(Smoke, Steps) {
  StepSeconds(1);
  EXPECT_NEAR(Time::GameTime(), 1.0, 1e-3);
}
