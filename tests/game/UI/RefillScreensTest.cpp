/*
 * Checks the screens that end a day: the results list, the death screen and the plain offer, plus
 * a bare test button. Each test starts the world, fills the inventory, brings a screen up and then
 * presses its button by scene path. The results are read from the labels, PlayerData, the counted
 * event names and the analytics log. StartWorld has to come first, since the helpers look up
 * objects under its Canvas.
 */
#include "../Managers/DayFixture.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "game/Characters/CharacterDoSomething.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/RefillScavangeResultsUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
using RefillScreensTest = DayTest;

struct RowView {
  bool active;
  std::string icon, count;
};

// Returns copies of what the row shows at this moment, so call it again after each refill of the
// screen.
RowView Row(Scene& s, int i) {
  SceneObject* row = s.Find("Canvas/Results/Row" + std::to_string(i));
  return {row->ActiveSelf(), row->FindChild("Icon")->Get<UiImage>()->Sprite,
          row->FindChild("Count")->Get<UiLabel>()->Text()};
}

std::string CapsLine(Scene& s) { return s.Find("Canvas/Results/CapsLine")->Get<UiLabel>()->Text(); }

// The assertion only leaves this helper; a failed click is recorded and the calling test goes on.
void Click(Scene& s, const std::string& path) { ASSERT_TRUE(s.Find(path)->Get<UiButton>()->Click()); }
} // namespace

TEST_F(RefillScreensTest, ResultsListTheCarriedResourcesAndTheExactCapsLine) {
  StartWorld();
  inventory->AddItem(PikableItemsType::Food, 2);
  inventory->AddItem(PikableItemsType::Scrap, 1);
  manager->ShowRefillOffer();
  EXPECT_EQ(Row(GetScene(), 0).active, true);
  // Rows follow the order of GetCurrentResources, so row 0 is the Food added first.
  EXPECT_EQ(Row(GetScene(), 0).icon, inventory->GetCurrentResources()[0]->Icon);
  EXPECT_EQ(Row(GetScene(), 0).count, "2");
  EXPECT_EQ(Row(GetScene(), 1).count, "1");
  EXPECT_EQ(CapsLine(GetScene()), "<sprite name=\"IconCoin\">75 <color=white>+ <sprite name=\"IconHPAmmoMax\">");

  // Shown again while up: filled again. A third kind has no row, but its caps count.
  inventory->AddItem(PikableItemsType::Pharma, 4);
  // The false argument does not hide the screen: the caps line is filled anew, going from 75 for 3
  // items to 175 for 7, which fits 25 caps an item.
  GetScene().Find("Canvas/Results")->Get<RefillScavangeResultsUI>()->ShowView(false);
  EXPECT_EQ(Row(GetScene(), 1).count, "1");
  EXPECT_EQ(CapsLine(GetScene()), "<sprite name=\"IconCoin\">175 <color=white>+ <sprite name=\"IconHPAmmoMax\">");
}

TEST_F(RefillScreensTest, WithNothingCarriedEveryRowIsHiddenAndTheCapsAreZero) {
  StartWorld();
  manager->ShowRefillOffer();
  EXPECT_FALSE(Row(GetScene(), 0).active);
  EXPECT_FALSE(Row(GetScene(), 1).active);
  EXPECT_EQ(CapsLine(GetScene()), "<sprite name=\"IconCoin\">0 <color=white>+ <sprite name=\"IconHPAmmoMax\">");
}

TEST_F(RefillScreensTest, ContinueRefillsAndHides) {
  StartWorld();
  manager->ShowRefillOffer();
  Click(GetScene(), "Canvas/Results/Continue");
  EXPECT_FALSE(Shown("Results"));
  EXPECT_TRUE(manager->Refilling());
  // The day moves on with the click itself, while RefillEnd is checked only after the 3.8 seconds
  // stepped below.
  EXPECT_EQ(PlayerData::Instance().Day, 2);
  StepSeconds(3.8f);
  EXPECT_EQ(names.Count("RefillEnd"), 1);
}

TEST_F(RefillScreensTest, DeathScreenConfirmsTheDeathWithHalvedResources) {
  StartWorld();
  inventory->AddItem(PikableItemsType::Scrap, 3);
  player->CharacterHealth()->Kill();
  ASSERT_TRUE(Shown("Death"));
  Click(GetScene(), "Canvas/Death/Continue");
  EXPECT_FALSE(Shown("Death"));
  // Halving rounds down: 3 / 2 leaves 1 Scrap, and the refill then reports 25.
  EXPECT_EQ(inventory->GetCurrentResources()[0]->Quantity, 1);
  StepSeconds(3.8f);
  auto refills = analytics->Named("player_refill");
  ASSERT_EQ(refills.size(), 1u);
  EXPECT_EQ(std::get<int>(refills[0].params[2].second), 25);
}

TEST_F(RefillScreensTest, ThePlainOfferRefillsToo) {
  StartWorld();
  // Shown through its own wrapper, because ShowRefillOffer brings up the results screen instead.
  GetScene().Find("Canvas/Offer")->Get<UIViewWrapper>()->ShowView(true);
  Click(GetScene(), "Canvas/Offer/Refill");
  EXPECT_FALSE(Shown("Offer"));
  EXPECT_EQ(PlayerData::Instance().Day, 2);
}

// Unlike Continue, this button only raises the event: the day stays 1 and all 3 Scrap remain.
TEST_F(RefillScreensTest, TheTestButtonRaisesRefillWithoutADay) {
  StartWorld();
  inventory->AddItem(PikableItemsType::Scrap, 3);
  SceneObject* button = Build(R"({"name": "RefillTest", "components": [{"type": "UiRect"}, {"type": "UiButton"},
                                   {"type": "RefillButton"}]})");
  ASSERT_TRUE(button->Get<UiButton>()->Click());
  EXPECT_EQ(names.Count("Refill"), 1);
  EXPECT_EQ(PlayerData::Instance().Day, 1);
  EXPECT_EQ(inventory->GetCurrentResources()[0]->Quantity, 3);
}
