/*
 * Checks how a gate turns the player's bottle caps into progress while the player stands in its
 * trigger, and how it comes back from a save. Each test starts the camp world, sets the tutorial
 * stage, adds gates and moves the player in and out, then compares the caps held, the payment
 * record in PlayerData, the label and the analytics events. Payment, record and label must agree
 * at every stop, and a gate reports its opening once.
 */
#include "game/Levels/ProgressGate.h"

#include "../Managers/DayFixture.h"
#include "engine/physics/Collider.h"
#include "engine/ui/UiLabel.h"
#include "framework/feedback/EffectPlayer.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/WorldLabel.h"

#include <cmath>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A gate across the street north of the camp; its trigger lies on the camp side.
constexpr float GateZ = -470;
// Half the street's gate coordinates are shared with AddGate: x 88.5 is its default, and z is
// -472.5, 2.5 units on the camp side of the gate.
const Vec3 InGateTrigger{88.5f, 0.17f, GateZ - 2.5f};

class ProgressGateTest : public DayTest {
protected:
  // Places a gate from the shipped template with its own id and price. Gates given no x stand on
  // the same spot, so a test that needs two apart passes another x, as with 120. Returns null if
  // the build fails.
  ProgressGate* AddGate(int id, int price, float x = 88.5f) {
    SceneObject* obj =
        Build(nlohmann::json{{"template", "outskirts/Gate"},
                             {"name", "Gate" + std::to_string(id)},
                             {"position", {x, 0, GateZ}},
                             {"components", {{{"type", "ProgressGate"}, {"GateId", id}, {"NeededMoney", price}}}}});
    return obj ? obj->Get<ProgressGate>() : nullptr;
  }
  static std::string CostText(ProgressGate& gate) {
    return gate.Object().FindChild("CostDisplay")->Get<WorldLabel>()->Text();
  }
  static int Feedbacks(ProgressGate& gate) {
    return gate.Object().FindChild("UnlockFeedback")->Get<EffectPlayer>()->PlayCount();
  }
  static bool BodyActive(ProgressGate& gate) { return gate.Object().FindChild("Body")->ActiveSelf(); }
  // A gate takes money only while its trigger collider is enabled and its price is displayed.
  // EXPECT_FALSE on this therefore passes when either one is off.
  static bool Payable(ProgressGate& gate) {
    return gate.Object().Get<Collider>()->Enabled() && gate.Object().FindChild("CostDisplay")->ActiveSelf();
  }
  // Reads the player's record rather than the gate, so it shows what would be saved.
  int Paid(int id) const { return PlayerData::Instance().MoneySpentOnProgressionGate(id); }
  size_t GateEvents() const { return analytics->Named("unlock_gate").size(); }
};
} // namespace

TEST_F(ProgressGateTest, PricesArePaidInAboutThreeSecondsButNeverSlowerThanTheFloor) {
  struct Case {
    int price;
    float rate;
    float seconds;
  };
  StartWorld();
  FinishTutorial();
  int id = 0;
  // The rate is a third of the price per second with a floor of 100: 600 gives 200 and takes 3 s,
  // 1500 gives 500 and takes 3 s, but 150 would give 50, so it is paid at 100 in 1.5 s.
  for (const Case c : {Case{600, 200, 3.0f}, Case{150, 100, 1.5f}, Case{1500, 500, 3.0f}}) {
    SCOPED_TRACE(c.price);
    ++id;
    // The player still stands in the trigger of the previous round's gate, and the next one is
    // built on the same spot. Moving out first makes the payment start with a clean entry.
    MovePlayerTo(OutsideCamp);
    const int capsBefore = inventory->CurrentBottleCaps();
    // Tops the balance up to exactly 10000 whatever the last gate cost, so the checks below can
    // subtract from a fixed number.
    inventory->AddBottleCaps(10000 - capsBefore);
    ProgressGate* gate = AddGate(id, c.price);
    ASSERT_NE(gate, nullptr);
    StepFrames(1);
    EXPECT_TRUE(Payable(*gate));
    EXPECT_EQ(CostText(*gate), c.price >= 1000 ? "1.50K" : std::to_string(c.price));

    MovePlayerTo(InGateTrigger);
    EXPECT_FLOAT_EQ(gate->CurrentRate(), c.rate);
    // Brackets the opening: closed 0.2 s before the expected time, open 0.2 s after it.
    StepSeconds(c.seconds - 0.2f);
    EXPECT_FALSE(gate->Opened());
    EXPECT_GT(Paid(id), 0);
    EXPECT_EQ(inventory->CurrentBottleCaps(), 10000 - Paid(id));
    StepSeconds(0.4f);
    EXPECT_TRUE(gate->Opened());
    EXPECT_EQ(Paid(id), c.price);
    EXPECT_EQ(inventory->CurrentBottleCaps(), 10000 - c.price);
    EXPECT_FALSE(Payable(*gate));
    EXPECT_EQ(Feedbacks(*gate), 1);
    // The analytics log runs across the whole loop, so the number of events equals the id of the
    // current gate.
    ASSERT_EQ(GateEvents(), static_cast<size_t>(id));
    EXPECT_EQ(std::get<int>(analytics->Named("unlock_gate").back().params[1].second), id);

    // The body sinks for 2 s, then it is switched off; the cost display is gone at once.
    EXPECT_TRUE(BodyActive(*gate));
    const float yBefore = gate->Object().FindChild("Body")->GetTransform().Position().y;
    StepSeconds(1.0f);
    EXPECT_LT(gate->Object().FindChild("Body")->GetTransform().Position().y, yBefore);
    StepSeconds(1.2f);
    EXPECT_FALSE(BodyActive(*gate));
    EXPECT_EQ(GateEvents(), static_cast<size_t>(id));
  }
}

TEST_F(ProgressGateTest, LeavingHalfWayKeepsThePaymentAndTheNextVisitPaysTheRestAtTheFloorRate) {
  StartWorld();
  FinishTutorial();
  inventory->AddBottleCaps(1000);
  ProgressGate* gate = AddGate(1, 600);
  MovePlayerTo(InGateTrigger);
  // Steps frame by frame to stop close to half the price. The limit of 400 frames ends the loop if
  // the gate takes nothing.
  for (int i = 0; i < 400 && Paid(1) < 300; ++i) StepFrames(1);
  MovePlayerTo(OutsideCamp);
  const int paid = Paid(1);
  // Payment can run a little past 300 before the exit is noticed; at 200 caps a second, 8 caps are
  // 0.04 s.
  EXPECT_NEAR(paid, 300, 8);
  StepSeconds(1);
  EXPECT_EQ(Paid(1), paid) << "nothing is paid from outside the trigger";
  EXPECT_EQ(CostText(*gate), std::to_string(600 - paid));

  MovePlayerTo(InGateTrigger);
  EXPECT_FLOAT_EQ(gate->CurrentRate(), 100) << "a third of about 300 is below the floor";
  // At most 300 caps are left, which takes 3 s at the floor rate of 100.
  StepSeconds(3.2f);
  EXPECT_TRUE(gate->Opened());
  EXPECT_EQ(inventory->CurrentBottleCaps(), 400);
}

TEST_F(ProgressGateTest, FewerCapsThanTheRemainderAreAllPaidAndThenNothingMore) {
  StartWorld();
  FinishTutorial();
  inventory->AddBottleCaps(40);
  ProgressGate* gate = AddGate(1, 500);
  MovePlayerTo(InGateTrigger);
  // At 500 / 3, about 167 caps a second, the 40 caps are gone in roughly a quarter of a second, so
  // the rest of the wait shows that nothing more is taken.
  StepSeconds(2);
  EXPECT_EQ(inventory->CurrentBottleCaps(), 0);
  EXPECT_EQ(Paid(1), 40);
  EXPECT_EQ(CostText(*gate), "460");
  EXPECT_FALSE(gate->Opened());
  StepSeconds(2);
  EXPECT_EQ(Paid(1), 40);
  EXPECT_TRUE(BodyActive(*gate));
}

TEST_F(ProgressGateTest, SavedPaymentsOpenPaidGatesAtOnceWithoutSinkingOrASecondEvent) {
  // Gate 1 was opened in an earlier game; gate 2 was overpaid by a damaged save and never marked;
  // gate 9 is not on this map. All three records stay as they are.
  WriteSave("PlayerData.playerData",
            nlohmann::json{{"TutorialStage", 5},
                           {"ProgressGatesInfos",
                            {{{"ProgressGatesId", 1}, {"ProgressGateSpendMoney", 600}, {"AlreadyOpened", true}},
                             {{"ProgressGatesId", 2}, {"ProgressGateSpendMoney", 5000}, {"AlreadyOpened", false}},
                             {{"ProgressGatesId", 9}, {"ProgressGateSpendMoney", 70}, {"AlreadyOpened", false}}}}});
  // Comes after the save is written and before the world starts, so that the record is loaded from
  // that file.
  PlayerData::ResetForTests();
  StartWorld();
  ProgressGate* first = AddGate(1, 600);
  ProgressGate* second = AddGate(2, 900, 120);
  ASSERT_TRUE(first && second);
  for (ProgressGate* gate : {first, second}) {
    EXPECT_TRUE(gate->Opened());
    EXPECT_FALSE(BodyActive(*gate)) << "no sinking: the body is off at once";
    EXPECT_EQ(Feedbacks(*gate), 0);
    EXPECT_FALSE(Payable(*gate));
  }
  // Gate 1 was already marked as opened and stays silent; gate 2 has 5000 paid against a price of
  // 900, so it opens and reports.
  ASSERT_EQ(GateEvents(), 1u) << "only the gate never marked before reports its opening";
  EXPECT_EQ(std::get<int>(analytics->Named("unlock_gate")[0].params[1].second), 2);

  // A second "Load" (the next game start) changes nothing and reports nothing.
  manager->StartGame();
  StepFrames(2);
  EXPECT_EQ(GateEvents(), 1u);
  EXPECT_EQ(Paid(2), 5000);
  EXPECT_EQ(Paid(9), 70);
}

TEST_F(ProgressGateTest, BeforeTheGateStageTheGateIsHiddenAndTakesNothingUntilTheStageIsCompleted) {
  StartWorld();
  PlayerData::Instance().TutorialStage = 3;
  inventory->AddBottleCaps(1000);
  ProgressGate* gate = AddGate(1, 600);
  StepFrames(1);
  EXPECT_FALSE(Payable(*gate));
  MovePlayerTo(InGateTrigger);
  StepSeconds(1);
  EXPECT_EQ(Paid(1), 0);

  PlayerData::Instance().TutorialStage = 4;
  // Changing the stage number alone raises no event, so the test sends the one that makes the gate
  // look at the stage again.
  GameEvent::Trigger("TutorialStageCompleted");
  EXPECT_TRUE(Payable(*gate));
  // The player was already inside when the gate became payable; leaving and returning gives the
  // trigger a fresh entry.
  MovePlayerTo(OutsideCamp);
  MovePlayerTo(InGateTrigger);
  StepSeconds(1);
  EXPECT_GT(Paid(1), 0);
}

TEST_F(ProgressGateTest, APaymentIntoOneGateRefreshesTheOthersWithTheirOwnRecords) {
  StartWorld();
  FinishTutorial();
  inventory->AddBottleCaps(1000);
  ProgressGate* paid = AddGate(1, 600);
  ProgressGate* other = AddGate(2, 800, 120);
  // A record written behind the gate's back shows up with the next payment into any gate.
  PlayerData::Instance().ProgressGatesInfos.push_back({2, 100, false});
  MovePlayerTo(InGateTrigger);
  StepSeconds(0.5f);
  // The record of 100 against a price of 800 leaves 700, though no caps went into this gate.
  EXPECT_EQ(CostText(*other), "700");
  EXPECT_FALSE(other->Opened());
  EXPECT_EQ(CostText(*paid), std::to_string(600 - Paid(1)));
}
