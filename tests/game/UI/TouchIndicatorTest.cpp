/*
 * Checks that the pointer bobs between its initial height and that height less the offset, and
 * that disabling ends the motion.
 */
#include "game/UI/TouchIndicator.h"

#include "../GameTest.h"
#include "engine/ui/UiRect.h"

using namespace engine;
using namespace framework;
using namespace game;

using TouchIndicatorTest = GameTest;

TEST_F(TouchIndicatorTest, BobsTwentyUnitsOncePerSecondEachWayAndRestartsWhenReEnabled) {
  SceneObject* canvas = Build(R"({"name":"UI","components":[{"type":"UiCanvas"}]})");
  SceneObject* pointer = Build(R"({"name":"Pointer","components":[
    {"type":"UiRect","AnchoredPosition":[100, 50]},{"type":"TouchIndicator","_downOffset":20}]})",
                               canvas);
  auto* rect = pointer->Get<UiRect>();
  // Reads the position afresh at each call, so it follows the tween.
  auto y = [&] { return rect->AnchoredPosition.y; };

  StepSeconds(1.0f);
  EXPECT_NEAR(y(), 30, 0.5f) << "down by the offset after one second";
  EXPECT_FLOAT_EQ(rect->AnchoredPosition.x, 100);
  StepSeconds(1.0f);
  EXPECT_NEAR(y(), 50, 0.5f) << "back up after the next second";
  // After 2.5 s the pointer is on its second way down, between 50 and 50 - 20 = 30.
  StepSeconds(0.5f);
  const float midway = y();
  EXPECT_LT(midway, 50);
  EXPECT_GT(midway, 30);

  pointer->SetActive(false);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(y(), midway) << "disabled: the tween is gone";
  // The position jumps from midway to 50 at once, before any frame is stepped.
  pointer->SetActive(true);
  EXPECT_FLOAT_EQ(y(), 50) << "re-enabled: from the initial position";
  StepSeconds(1.0f);
  EXPECT_NEAR(y(), 30, 0.5f);
}
