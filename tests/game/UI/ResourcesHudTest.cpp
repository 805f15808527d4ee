/*
 * Tests two HUD views against a live inventory: a panel that gives each carried resource kind its
 * own line, and a counter of bottle caps. A test builds the template it needs under a shared
 * canvas, changes the inventory, steps game time and reads what the view shows. The build helpers
 * also fill the fixture's pointers, so they must run before a test reads the lines or the caps
 * label. Shown counts run towards their target over time, so the length of each step decides
 * whether a check sees a count under way or finished.
 */
#include "../GameTest.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/Base/GameEvent.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/UI/BottleCapsUI.h"
#include "game/UI/InventoryResourceUI.h"
#include "game/UI/InventoryResourcesUI.h"

#include <vector>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// The HUD templates the game uses, in a canvas, beside an inventory that keeps no file.
class ResourcesHudTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    inventory = &GetScene().Create("Inventory").Add<Inventory>();
    // The test that loads a save turns this on again before it triggers the load.
    inventory->Persistent = false;
    canvas = Build(R"({"name":"UI","components":[{"type":"UiCanvas"}]})");
  }
  // Appends Line0 to Line3 in index order, so lines[i] is the template's line i. Call it once per
  // test: a second call would append four more entries, and the comparisons with ShownLines expect
  // four.
  InventoryResourcesUI* MakePanel() {
    SceneObject* o = Build(R"({"template":"ui/ResourcesPanel"})", canvas);
    auto* panel = o->Get<InventoryResourcesUI>();
    for (int i = 0; i < 4; ++i) lines.push_back(o->FindChild("Line" + std::to_string(i))->Get<InventoryResourceUI>());
    return panel;
  }
  BottleCapsUI* MakeCounter() {
    SceneObject* o = Build(R"({"template":"ui/BottleCaps"})", canvas);
    capsLabel = o->FindChild("Count")->Get<UiLabel>();
    return o->Get<BottleCapsUI>();
  }
  std::vector<bool> ShownLines() const {
    std::vector<bool> out;
    for (auto* l : lines) out.push_back(l->Shown());
    return out;
  }
  Inventory* inventory = nullptr;
  SceneObject* canvas = nullptr;
  std::vector<InventoryResourceUI*> lines;
  UiLabel* capsLabel = nullptr;
};
} // namespace

TEST_F(ResourcesHudTest, ThreeKindsOnFourLinesThenMoreOfTheFirstThenCleared) {
  InventoryResourcesUI* panel = MakePanel();
  inventory->AddItem(PikableItemsType::Food, 4);
  // Food is added before the panel is shown, the other kinds after, so both the first fill and
  // later updates are covered.
  panel->ShowView(false);
  inventory->AddItem(PikableItemsType::Scrap, 2);
  inventory->AddItem(PikableItemsType::Pharma, 1);
  EXPECT_EQ(ShownLines(), (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(lines[3]->Object().ActiveSelf());
  // Lines follow the order in which the kinds were first picked up, with their icons.
  const auto carried = inventory->GetCurrentResources();
  // Only three kinds are carried, so the loop stops before the fourth line, which has no entry in
  // carried.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(lines[i]->Object().FindPath("Slide/Icon")->Get<UiImage>()->Sprite, carried[i]->Icon) << i;
  StepSeconds(0.8f);

  inventory->AddItem(PikableItemsType::Food, 6);
  // At 0.2 s the count is still between 4 and 4 + 6 = 10; the 0.4 s that follow let it arrive.
  StepSeconds(0.2f);
  EXPECT_GT(lines[0]->CurrentQuantity(), 4);
  EXPECT_LT(lines[0]->CurrentQuantity(), 10) << "the count runs, it does not jump";
  StepSeconds(0.4f);
  EXPECT_EQ(lines[0]->CurrentQuantity(), 10);
  EXPECT_EQ(lines[0]->Object().FindPath("Slide/Count")->Get<UiLabel>()->Text(), "10");
  EXPECT_EQ(lines[1]->CurrentQuantity(), 2);

  inventory->ClearResources();
  // Shown must drop at once, while the objects are checked for being off only 0.6 s later.
  EXPECT_EQ(ShownLines(), (std::vector<bool>(4, false)));
  StepSeconds(0.6f);
  for (auto* l : lines) EXPECT_FALSE(l->Object().ActiveSelf());
}

TEST_F(ResourcesHudTest, APanelNotYetShownIgnoresTheInventoryAndCatchesUpWhenShown) {
  InventoryResourcesUI* panel = MakePanel();
  inventory->AddItem(PikableItemsType::Scrap, 5);
  EXPECT_FALSE(lines[0]->Shown()) << "its object is off until the game shows it";
  panel->ShowView(false);
  EXPECT_TRUE(lines[0]->Shown());
  EXPECT_EQ(lines[0]->CurrentQuantity(), 5);
  inventory->AddBottleCaps(50); // not the panel's business
  EXPECT_EQ(ShownLines(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(ResourcesHudTest, CapsCounterShowsZeroThenCountsToTheLoadedTotal) {
  BottleCapsUI* caps = MakeCounter();
  EXPECT_TRUE(caps->IsShown()) << "it shows itself when enabled";
  EXPECT_EQ(capsLabel->Text(), "0");
  // Has to precede the Load event, so that the inventory takes its total from the save written
  // below.
  inventory->Persistent = true;
  WriteSave("Inventory.inventory", R"({"CurrentBottleCaps": 300})");
  GameEvent::Trigger("Load");
  // 0.25 s catches the count between 0 and 300; with the next 0.3 s it has had 0.55 s to finish.
  StepSeconds(0.25f);
  EXPECT_GT(caps->CurrentCaps(), 0);
  EXPECT_LT(caps->CurrentCaps(), 300);
  StepSeconds(0.3f);
  EXPECT_EQ(capsLabel->Text(), "300");
}

TEST_F(ResourcesHudTest, CapsRunDownFrom120To95WithinHalfASecond) {
  BottleCapsUI* caps = MakeCounter();
  inventory->AddBottleCaps(120);
  StepSeconds(0.6f);
  ASSERT_EQ(caps->CurrentCaps(), 120);
  // A negative amount spends caps: 120 - 25 = 95.
  inventory->AddBottleCaps(-25);
  std::vector<int> seen;
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    seen.push_back(caps->CurrentCaps());
  }
  EXPECT_EQ(seen.back(), 95) << "there by half a second";
  EXPECT_EQ(capsLabel->Text(), "95");
  // Starts at 1 because each frame is compared with the one before it; equal neighbours are
  // allowed, as the whole number need not change in every frame.
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i], seen[i - 1]) << "only down, frame " << i;
  EXPECT_GT(seen[5], 95) << "it runs, it does not jump";
  inventory->AddItem(PikableItemsType::Scrap, 3); // resources are not the counter's business
  StepSeconds(0.6f);
  EXPECT_EQ(caps->CurrentCaps(), 95);
}

TEST_F(ResourcesHudTest, HiddenCounterIgnoresChangesAndResumesFromTheLastTotalShown) {
  BottleCapsUI* caps = MakeCounter();
  inventory->AddBottleCaps(40);
  StepSeconds(0.6f);
  caps->HideView(true);
  // The inventory now holds 40 + 60 = 100, but the hidden counter has to stay at 40.
  inventory->AddBottleCaps(60);
  StepSeconds(0.6f);
  EXPECT_EQ(caps->CurrentCaps(), 40);
  caps->ShowView(true);
  EXPECT_EQ(capsLabel->Text(), "40") << "from the total last displayed";
  // Adding zero keeps the total at 100; after this call the visible counter must have run on from
  // 40 to it.
  inventory->AddBottleCaps(0);
  StepSeconds(0.6f);
  EXPECT_EQ(capsLabel->Text(), "100");
}

TEST_F(ResourcesHudTest, FlyingCapsAimAtTheConfiguredTargetUnderTheIcon) {
  BottleCapsUI* caps = MakeCounter();
  UiRect* icon = caps->Object().FindChild("Icon")->Get<UiRect>();
  EXPECT_EQ(caps->GetBottleCapsParent(), icon);
  EXPECT_EQ(caps->GetBottleCapPosition(), icon->AnchoredPosition);
  // Moving the icon after the first query shows that the position is read at each call and not
  // remembered.
  icon->AnchoredPosition = Vec2(20, -5);
  EXPECT_EQ(caps->GetBottleCapPosition(), Vec2(20, -5));
}

TEST_F(ResourcesHudTest, WithoutAnInventoryThePanelSaysSoOnce) {
  GetScene().Destroy(&inventory->Object());
  // Destruction is deferred, so the flush must come before the panel is built, or the inventory
  // could still be found. The fixture's inventory pointer must not be used from here on.
  world->FlushDestroyed();
  InventoryResourcesUI* panel = MakePanel();
  panel->ShowView(false);
  // A second attempt to reach the inventory; the error count below must still be one.
  panel->UpdateResources();
  EXPECT_EQ(log->Count(LogLevel::Error, "_inventory"), 1);
  EXPECT_EQ(ShownLines(), (std::vector<bool>(4, false)));
}
