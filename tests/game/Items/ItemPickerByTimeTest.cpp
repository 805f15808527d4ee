#include "game/Items/ItemPickerByTime.h"

#include "PickupFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Templates.h"
#include "engine/ui/UiImage.h"
#include "framework/feedback/EffectPlayer.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/ItemPickerByTimeUI.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
constexpr float Frame = 1.0f / 60.0f;

// The shipped scrap pick-up at the origin: a 1.2 sphere trigger, 1 s to take, 0.3 s of grace,
// removed 0.2 s after the pick. The player's capsule (radius 0.4) overlaps it from 1.6 away.
class ItemPickerByTimeTest : public PickupTest {
protected:
  void SetUp() override {
    PickupTest::SetUp();
    MakeInventory();
    MakePlayer();
    Spawn(Vec3(0));
  }
  void Spawn(const Vec3& at) {
    home = at;
    pickup = Templates::Instantiate("pickups/ScrapPickup", nullptr, at);
    ASSERT_NE(pickup, nullptr);
    picker = pickup->Get<ItemPickerByTime>();
    ui = pickup->GetInChildren<ItemPickerByTimeUI>(true);
    ASSERT_TRUE(picker && ui);
    StepFrames(2);
  }
  /// Walks in (by `x` from the pick-up) and returns once the pick-up has noticed.
  void Enter(float x = 0.5f) {
    MovePlayer(home + Vec3(x, 0, 0));
    StepUntil([&] { return picker->PickingStarted(); }, 0.2f);
    ASSERT_TRUE(picker->PickingStarted());
    started = Time::GameTime();
  }
  void StepTo(double sinceStart) {
    while (Time::GameTime() - started < sinceStart - 1e-4) StepFrames(1);
  }
  int Plays(const char* feedback) const {
    return pickup->FindPath(std::string("Model/") + feedback)->Get<EffectPlayer>()->PlayCount();
  }
  float Radius() const { return pickup->Get<Collider>()->Radius(); }

  Vec3 home{0};
  SceneObject* pickup = nullptr;
  ItemPickerByTime* picker = nullptr;
  ItemPickerByTimeUI* ui = nullptr;
  double started = 0;
};
} // namespace

TEST_F(ItemPickerByTimeTest, StandingInTheVolumeForOneSecondTakesItAndRemovesIt) {
  EXPECT_FALSE(ui->Object().ActiveSelf()); // hidden until the pick-up starts
  Enter();
  EXPECT_TRUE(ui->Object().ActiveSelf());
  EXPECT_FLOAT_EQ(Radius(), 1.8f);
  StepTo(0.9);
  EXPECT_FALSE(picker->Picked);
  EXPECT_NEAR(picker->PickingT(), 0.9f, 2 * Frame);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 0);

  const double took = StepUntil([&] { return picker->Picked; }, 0.5f) + 0.9;
  EXPECT_NEAR(took, 1.0, 2 * Frame);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1);
  EXPECT_EQ(Plays("PickedFeedback"), 1);
  EXPECT_EQ(Plays("FailFeedback"), 0);

  const Ref<SceneObject> alive(pickup);
  StepSeconds(0.15f);
  EXPECT_TRUE(alive); // removed after its delay, not at once
  StepSeconds(0.1f);
  EXPECT_FALSE(alive);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1);
}

TEST_F(ItemPickerByTimeTest, LeavingDuringThePickFailsOnlyOnceTheGraceTimeIsOver) {
  struct Case {
    double leaveAt;
    bool taken;
  };
  // Leaving at 0.8 s still completes at 1 s, inside the 0.3 s grace; at 0.5 s it fails at 0.8 s.
  int expected = 0;
  float x = 0;
  for (const Case c : {Case{0.5, false}, Case{0.8, true}}) {
    SCOPED_TRACE(c.leaveAt);
    Spawn(Vec3(x += 20, 0, 0));
    Enter();
    StepTo(c.leaveAt);
    MovePlayer(home + Vec3(10, 0, 0));
    if (!c.taken) {
      StepTo(c.leaveAt + 0.3 - 2 * Frame);
      EXPECT_TRUE(picker->PickingStarted());
      EXPECT_TRUE(ui->Object().ActiveSelf());
      StepTo(c.leaveAt + 0.3 + 2 * Frame);
      EXPECT_FALSE(picker->PickingStarted());
      EXPECT_EQ(Plays("FailFeedback"), 1);
      EXPECT_FALSE(ui->Object().ActiveSelf());
      EXPECT_FLOAT_EQ(Radius(), 1.2f);
      EXPECT_FLOAT_EQ(picker->PickingT(), 0);
      StepSeconds(1);
    } else {
      StepTo(1.0 + 2 * Frame);
      EXPECT_EQ(Plays("FailFeedback"), 0);
    }
    expected += c.taken ? 1 : 0;
    EXPECT_EQ(picker->Picked, c.taken);
    EXPECT_EQ(CountOf(PikableItemsType::Scrap), expected);
  }
}

TEST_F(ItemPickerByTimeTest, ComingBackDuringTheGraceTimeStartsAgainFromZero) {
  Enter();
  StepTo(0.5);
  MovePlayer(Vec3(10, 0, 0));
  StepTo(0.65);
  ASSERT_TRUE(picker->PickingStarted());
  MovePlayer(Vec3(0.5f, 0, 0));
  StepUntil([&] { return picker->PickingT() < 0.1f; }, 0.1f);
  EXPECT_LT(picker->PickingT(), 0.1f);
  const double back = Time::GameTime() - started;
  const double took = StepUntil([&] { return picker->Picked; }, 2) + back;
  EXPECT_NEAR(took, back + 1.0, 3 * Frame); // not at 1 s: the first half second is lost
  EXPECT_EQ(Plays("FailFeedback"), 0);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1);
}

TEST_F(ItemPickerByTimeTest, OncePickingThePlayerMayStandHalfAsFarAgainAway) {
  // 1.9 away the capsule misses the 1.2 sphere but touches the 1.8 one.
  MovePlayer(Vec3(1.9f, 0, 0));
  StepSeconds(0.3f);
  EXPECT_FALSE(picker->PickingStarted());
  Enter();
  StepFrames(3);
  MovePlayer(Vec3(1.9f, 0, 0));
  StepTo(1.0 + 2 * Frame);
  EXPECT_TRUE(picker->Picked);
  EXPECT_EQ(Plays("FailFeedback"), 0);
}

TEST_F(ItemPickerByTimeTest, QuantityIsWhatIsHandedOver) {
  picker->SetQuantity(4);
  Enter();
  StepTo(1.0 + 2 * Frame);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 4);
}

TEST_F(ItemPickerByTimeTest, WithoutAnInventoryThePickWaitsForOne) {
  Destroy(&inventory->Object());
  inventory = nullptr;
  StepFrames(1);
  Enter();
  StepTo(1.5);
  EXPECT_FALSE(picker->Picked);
  EXPECT_GE(picker->PickingT(), 1.0f);
  MakeInventory();
  StepFrames(1);
  EXPECT_TRUE(picker->Picked);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1);
}

TEST_F(ItemPickerByTimeTest, RingFollowsTheProgressAndHidesWithThePickUp) {
  // The HUD canvas the UI manager names gets the ring, not a screens canvas found first; its fill
  // is the picker's progress.
  Build(R"({"name": "Screens", "components": [{"type": "UiCanvas"}]})");
  Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}]})");
  Build(R"({"name": "UI", "components": [{"type": "UIManager", "_canvas": "/Canvas"}]})");
  Build(R"({"name": "MainCamera", "tag": "MainCamera", "position": [0, 12, -8], "rotation": [55, 0, 0],
            "components": [{"type": "Camera"}]})");
  Enter();
  SceneObject* ring = ui->Ring();
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->Parent(), GetScene().Find("Canvas"));
  EXPECT_TRUE(ring->IsActiveInTree());
  StepTo(0.5);
  const auto* fill = ui->_filledImage.Get();
  ASSERT_NE(fill, nullptr);
  EXPECT_NEAR(fill->FillAmount, 0.5f, 2 * Frame);
  MovePlayer(Vec3(10, 0, 0));
  StepTo(0.9);
  EXPECT_FALSE(ring->ActiveSelf());
  EXPECT_FLOAT_EQ(fill->FillAmount, 0);
  const Ref<SceneObject> ringAlive(ring);
  Destroy(pickup);
  StepFrames(1);
  EXPECT_FALSE(ringAlive); // the ring lives in the canvas but goes with its pick-up
}
