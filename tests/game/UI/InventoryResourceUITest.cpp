/*
 * Drives one resource line through showing, counting and hiding, and checks its position, number
 * and active state at chosen moments. ShowResource switches the line on and slides it in,
 * UpdateResource runs the number to a new total, and HideResource slides it out and then switches
 * it off. The tests step time in parts of a second to look at the animations halfway as well as at
 * their end.
 */
#include "game/UI/InventoryResourceUI.h"

#include "../GameTest.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The component moves the Slide child, named as _parentTransform, so the icon and count inside it
// travel along.
const char* kLine = R"({"name":"Line","components":[
    {"type":"UiRect","SizeDelta":[300, 96]},
    {"type":"InventoryResourceUI","_quantityText":"./Slide/Count","_icon":"./Slide/Icon","_parentTransform":"./Slide"}],
  "children":[{"name":"Slide","components":[{"type":"UiRect"}],"children":[
    {"name":"Icon","components":[{"type":"UiRect"},{"type":"UiImage"}]},
    {"name":"Count","components":[{"type":"UiRect"},{"type":"UiLabel"}]}]}]})";

class InventoryResourceUITest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    SceneObject* canvas = Build(R"({"name":"UI","components":[{"type":"UiCanvas"}]})");
    lineObject = Build(kLine, canvas);
    line = lineObject->Get<InventoryResourceUI>();
    slide = lineObject->FindPath("Slide")->Get<UiRect>();
    label = lineObject->FindPath("Slide/Count")->Get<UiLabel>();
  }
  SceneObject* lineObject = nullptr;
  InventoryResourceUI* line = nullptr;
  UiRect* slide = nullptr;
  UiLabel* label = nullptr;
};
} // namespace

TEST_F(InventoryResourceUITest, StartsOutThenSlidesInWithIconAndCount) {
  EXPECT_FALSE(lineObject->ActiveSelf());
  EXPECT_FALSE(line->Shown());
  line->ShowResource(PikableItemsType::Pharma, "Pharma", 7);
  EXPECT_TRUE(lineObject->ActiveSelf());
  EXPECT_TRUE(line->Shown());
  EXPECT_EQ(lineObject->FindPath("Slide/Icon")->Get<UiImage>()->Sprite, "Pharma");
  EXPECT_EQ(label->Text(), "7");
  // No time has passed since the show, so the slide still stands at its starting place.
  EXPECT_EQ(slide->AnchoredPosition, Vec2(InventoryResourceUI::OutX, 0));
  StepSeconds(0.4f);
  EXPECT_LT(slide->AnchoredPosition.x, 0) << "the back-out ease overshoots to the left";
  StepSeconds(0.4f);
  EXPECT_EQ(slide->AnchoredPosition, Vec2(0));
}

TEST_F(InventoryResourceUITest, UpdateRunsTheCountFromTheDisplayedValueInHalfASecond) {
  line->ShowResource(PikableItemsType::Scrap, "Scrap", 10);
  StepSeconds(0.1f);
  line->UpdateResource(30);
  StepSeconds(0.25f);
  // A quarter second is half of the run from 10 to 30, so the number must lie strictly between
  // them.
  EXPECT_GT(line->CurrentQuantity(), 10);
  EXPECT_LT(line->CurrentQuantity(), 30);
  line->UpdateResource(20); // a new total mid-run starts from the number on screen
  const int from = line->CurrentQuantity();
  StepSeconds(0.25f);
  // The run may have been stopped on either side of 20. From 25 it counts down and the floor is
  // 20; from 15 it counts up and the floor is 15.
  EXPECT_GE(line->CurrentQuantity(), std::min(from, 20));
  StepSeconds(0.3f);
  EXPECT_EQ(line->CurrentQuantity(), 20);
  EXPECT_EQ(label->Text(), "20");
}

TEST_F(InventoryResourceUITest, HideSlidesOutAndSwitchesTheLineOffAndStopsTheCount) {
  line->ShowResource(PikableItemsType::Food, "Food", 5);
  StepSeconds(0.8f);
  line->UpdateResource(50);
  line->HideResource();
  EXPECT_FALSE(line->Shown());
  StepSeconds(0.3f);
  EXPECT_TRUE(lineObject->ActiveSelf()) << "still sliding";
  // The hide came before any time passed on the run to 50, so the number must not have left 5.
  EXPECT_EQ(line->CurrentQuantity(), 5) << "the count stopped with the hide";
  StepSeconds(0.3f);
  EXPECT_FALSE(lineObject->ActiveSelf());
  EXPECT_EQ(slide->AnchoredPosition, Vec2(InventoryResourceUI::OutX, 0));
  line->UpdateResource(9); // a hidden line has no count to move
  StepSeconds(0.6f);
  EXPECT_EQ(label->Text(), "5");
}

TEST_F(InventoryResourceUITest, ShowDuringTheSlideOutKeepsTheLineOn) {
  line->ShowResource(PikableItemsType::Food, "Food", 5);
  StepSeconds(0.8f);
  line->HideResource();
  StepSeconds(0.2f);
  // The slide-out is still running and would switch the line off at its end. The new show has to
  // cancel that, and the one-second wait goes past the moment it would have happened.
  line->ShowResource(PikableItemsType::Food, "Food", 6);
  StepSeconds(1.0f);
  EXPECT_TRUE(lineObject->ActiveSelf());
  EXPECT_EQ(slide->AnchoredPosition, Vec2(0));
  EXPECT_EQ(label->Text(), "6");
}
