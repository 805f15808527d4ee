/*
 * Checks when the cheats screen may show and what its buttons do, both on the "outskirts" scene
 * and on a small scene built from the screen's template. BuildWithCheats sets an Inventory beside
 * the canvas, which gives the caps and reset buttons something to change, while LoadDemoMap takes
 * the screen as the map carries it. The forced flag is static and outlives a scene, so TearDown
 * clears it before the next test runs.
 */
#include "game/UI/CheatsUI.h"

#include "../GameTest.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiGroup.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/UIManager.h"

using namespace engine;
using namespace framework;
using namespace game;

using game::CheatsUI;

namespace {
class CheatsUITest : public GameTest {
protected:
  void TearDown() override {
    CheatsUI::SetForcedOn(false);
    GameTest::TearDown();
  }
  void BuildWithCheats(bool active) {
    nlohmann::json scene = nlohmann::json::parse(R"({"objects": [
      {"name": "Inventory", "components": [{"type": "Inventory", "Persistent": false}]},
      {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
        {"template": "ui/screens/Cheats", "name": "Cheats"}]}]})");
    // The flag is set by position: objects[1] is the canvas and its child 0 the cheats screen.
    // Reordering the JSON would switch a different object.
    scene["objects"][1]["children"][0]["active"] = active;
    Templates::BuildScene(scene);
    cheats = Find<CheatsUI>();
    ASSERT_TRUE(cheats);
  }
  bool Tap(const std::string& path) { return GetScene().Find("Canvas/Cheats/" + path)->Get<UiButton>()->Click(); }
  void LoadDemoMap(bool forced);
  CheatsUI* cheats = nullptr;
};
} // namespace

void CheatsUITest::LoadDemoMap(bool forced) {
  // The flag is set before the load, so the screen already meets it when the map starts up.
  CheatsUI::SetForcedOn(forced);
  ASSERT_TRUE(Templates::LoadScene("outskirts"));
  StepFrames(2);
  CheatsUI* screen = Find<CheatsUI>();
  ASSERT_TRUE(screen) << "the demo map carries the screen";
  EXPECT_EQ(screen->IsShown(), forced);
  EXPECT_EQ(screen->Object().IsActiveInTree(), forced);
}

TEST_F(CheatsUITest, DemoMapKeepsTheScreenSwitchedOff) { LoadDemoMap(false); }

TEST_F(CheatsUITest, DemoMapShowsTheScreenWhenTheRunAsksForCheats) { LoadDemoMap(true); }

TEST_F(CheatsUITest, ButtonsAddCapsAndResetSavesWhereTheScreenIsUp) {
  BuildWithCheats(true);
  StepFrames(1);
  cheats->ShowView(true);
  Inventory* inventory = Find<Inventory>();
  // The additions are measured against the starting caps, whatever they are; the reset is checked
  // against a plain 0.
  const int before = inventory->CurrentBottleCaps();
  ASSERT_TRUE(Tap("Panel/AddCaps"));
  EXPECT_EQ(inventory->CurrentBottleCaps(), before + 1000);
  ASSERT_TRUE(Tap("Panel/AddCaps"));
  EXPECT_EQ(inventory->CurrentBottleCaps(), before + 2000);
  ASSERT_TRUE(Tap("Panel/Reset"));
  EXPECT_EQ(inventory->CurrentBottleCaps(), 0) << "\"ResetSaves\" starts the inventory over";
}

TEST_F(CheatsUITest, TapAreaFlipsThePanelOnEveryThirdTap) {
  BuildWithCheats(true);
  cheats->ShowView(true);
  UiGroup* panel = GetScene().Find("Canvas/Cheats/Panel")->Get<UiGroup>();
  // The alpha flips on taps 3, 6 and 9, going 1, 0, 1, 0. Nine is a multiple of three, so the tap
  // counter ends at 0.
  const float expected[] = {1, 1, 0, 0, 0, 1, 1, 1, 0};
  for (int tap = 1; tap <= 9; ++tap) {
    ASSERT_TRUE(Tap("TapArea"));
    EXPECT_FLOAT_EQ(panel->Alpha, expected[tap - 1]) << "after tap " << tap;
  }
  EXPECT_EQ(cheats->Counter(), 0);
}

TEST_F(CheatsUITest, SwitchedOffScreenNeverShows) {
  BuildWithCheats(false);
  cheats->ShowView(false);
  EXPECT_FALSE(cheats->IsShown());
  EXPECT_FALSE(cheats->CanShowView());
}
