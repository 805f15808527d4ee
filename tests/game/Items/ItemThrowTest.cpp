/*
 * Drives pick-ups that are thrown, pulled, pooled or touched, and reads the result from their
 * transforms and pickers. A throw is two separate motions: the object travels to the landing point
 * while its "Model" child hops in local space, so the tests measure the two apart. The pool test
 * leaves a shipped pick-up in the middle of a hop and of a pick, then checks that taking it again
 * shows none of that. The contact picker is called directly, without stepping physics.
 */
#include "game/Items/ItemThrow.h"

#include "PickupFixture.h"
#include "engine/physics/Collider.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/ItemPickerSurvival.h"
#include "game/Items/MagneticSurvival.h"
#include "game/Items/PickupPool.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class ItemThrowTest : public PickupTest {
protected:
  // A thrown pick-up with a magnet that only takes hold when told.
  SceneObject& Thrown() {
    // The model rests at 0.3 rather than 0, so a hop that ended at zero instead of at its own
    // starting height would show.
    return *Build(R"({"name": "Scrap", "components": [
      {"type": "ItemThrow", "_modelTransform": "./Model", "_jumpYMax": 2},
      {"type": "MagneticSurvival", "AttractionRadius": 0, "StartSpeed": 4, "Acceleration": 0}],
      "children": [{"name": "Model", "position": [0, 0.3, 0]}]})");
  }
  // Local height, so the object's own travel cannot mix with the hop.
  static float ModelY(SceneObject& o) { return o.FindPath("Model")->GetTransform().LocalPosition().y; }
};
} // namespace

TEST_F(ItemThrowTest, TheObjectFliesToItsLandingWhileTheModelHopsAndLandsAtItsOwnHeight) {
  SceneObject& o = Thrown();
  o.Get<ItemThrow>()->Throw(Vec3(6, 0, 0));
  StepSeconds(0.2f);
  EXPECT_NEAR(ModelY(o), 0.3f + 2, 0.15f); // the top of the hop, half way through its 0.4 s
  EXPECT_GT(o.GetTransform().Position().x, 1);
  EXPECT_LT(o.GetTransform().Position().x, 6);
  // Now 0.45 s after the throw: the 0.4 s hop is over while the object may still be travelling.
  StepSeconds(0.25f);
  EXPECT_NEAR(ModelY(o), 0.3f, 1e-4);
  // 0.2 + 0.25 + 0.35 = 0.8 s in all, by which time the object must be at its landing point too.
  StepSeconds(0.35f);
  EXPECT_NEAR(o.GetTransform().Position().x, 6, 1e-4);
}

TEST_F(ItemThrowTest, AMagnetTakingHoldMidHopStopsTheHopAndPullsTheObject) {
  SceneObject& target = *Build(R"({"name": "Player", "position": [0, 0, 10]})");
  SceneObject& o = Thrown();
  o.Get<ItemThrow>()->Throw(Vec3(6, 0, 0));
  StepSeconds(0.1f);
  o.Get<MagneticSurvival>()->SetTarget(target);
  // Read with no step since SetTarget, so the height must stay exactly this one; a hop still
  // running would change it.
  const float frozenY = ModelY(o);
  const Vec3 from = o.GetTransform().Position();
  // With no acceleration, half a second at speed 4 gives the 2 units of approach expected below.
  StepSeconds(0.5f);
  const Vec3 now = o.GetTransform().Position();
  EXPECT_FLOAT_EQ(ModelY(o), frozenY);
  EXPECT_LE(now.x, from.x); // no longer flying on to the landing point at x = 6
  // Straight at the target at the magnet's 4 units a second.
  EXPECT_NEAR(math::Distance(from, target.GetTransform().Position()) -
                  math::Distance(now, target.GetTransform().Position()),
              2, 0.1);
}

TEST_F(ItemThrowTest, APooledPickUpComesBackFresh) {
  MakeInventory();
  MakePlayer();
  SceneObject* first = PickupPool::Take("ScrapPickup");
  ASSERT_NE(first, nullptr);
  auto* picker = first->Get<ItemPickerByTime>();
  // Together with the throw and the started pick below, this changes each thing checked after the
  // pool hands the object out again: quantity, model height, picking state and trigger radius.
  picker->SetQuantity(3);
  first->Get<ItemThrow>()->Throw(Vec3(5, 0, 0));
  StepSeconds(0.2f); // mid-hop
  MovePlayer(first->GetTransform().Position());
  StepSeconds(0.1f);
  ASSERT_TRUE(picker->PickingStarted());
  // Goes back with hop and pick both unfinished, so neither had a chance to restore its own state.
  PickupPool::Remove(*first);
  EXPECT_FALSE(first->ActiveSelf());

  SceneObject* again = PickupPool::Take("ScrapPickup");
  ASSERT_EQ(again, first); // the same instance, handed out again
  EXPECT_FALSE(picker->Picked);
  EXPECT_FALSE(picker->PickingStarted());
  EXPECT_FLOAT_EQ(again->Get<Collider>()->Radius(), picker->ColliderSize());
  EXPECT_FLOAT_EQ(again->FindPath("Model")->GetTransform().LocalPosition().y, 0);
  MovePlayer(Vec3(30, 0, 0));
  again->GetTransform().SetPosition(Vec3(-10, 0, 0));
  MovePlayer(Vec3(-10, 0, 0));
  // Longer than the 1 s pick, so the reused pick-up completes a whole pick from zero.
  StepSeconds(1.3f);
  EXPECT_EQ(CountOf(PikableItemsType::Scrap), 1); // the template's quantity, not the old 3
}

TEST_F(ItemThrowTest, TheContactPickerRunsItsSuccessForThePlayerAndHandsNothingOver) {
  MakeInventory();
  SceneObject& player = MakePlayer();
  auto& p = *Build(R"({"name": "Token", "components": [{"type": "ItemPickerSurvival", "ItemID": "Token",
    "Quantity": 2}]})")
                 ->Get<ItemPickerSurvival>();
  int picks = 0;
  p.PickedCallback = [&](ContactPicker&, SceneObject&, int) { ++picks; };
  // On the player's layer but without the player's tag, to tell the two conditions apart.
  SceneObject& other = *Build(R"({"name": "Zombie", "tag": "Untagged", "layer": "Player"})");
  p.OnTriggerEnter(*other.Add<Collider>().Object().Get<Collider>());
  EXPECT_EQ(picks, 0); // the tag decides, not the layer
  p.OnTriggerEnter(*player.Get<Collider>());
  p.Pick(player);
  // One from the trigger contact and one from the direct Pick call.
  EXPECT_EQ(picks, 2);
  EXPECT_EQ(p.RemainingQuantity(), 2); // nothing is counted off, so it stays
  EXPECT_TRUE(p.Object().ActiveSelf());
  EXPECT_TRUE(inventory->GetCurrentResources().empty());
}
