/*
 * Checks how an item is drawn towards a player. The pull starts when a target comes within
 * AttractionRadius or when a contact reports one, and the item then speeds up from StartSpeed to
 * at most MaxSpeed. Items start at the origin and players stand along x, so an item's x is the
 * distance it has covered.
 */
#include "framework/pickers/ItemMagnet.h"

#include "engine/physics/Collider.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class ItemMagnetTest : public TestWorld {
protected:
  SceneObject& Player(Vec3 at, const char* layer = "Player") {
    return *Build({{"name", "Survivor"}, {"layer", layer}, {"tag", "Player"}, {"position", at}});
  }
  ItemMagnet& Magnet(nlohmann::json fields) {
    fields["type"] = "ItemMagnet";
    return *Build({{"name", "Cap"}, {"components", {fields}}})->Get<ItemMagnet>();
  }
  static float X(const ItemMagnet& m) { return m.GetTransform().Position().x; }
};
} // namespace

TEST_F(ItemMagnetTest, PullsWithinItsRadiusAcceleratingUpToTheTargetAndNoFurther) {
  Player({10, 0, 0});
  auto& m = Magnet({{"AttractionRadius", 12}, {"StartSpeed", 1}, {"Acceleration", 2}, {"MaxSpeed", 100}});
  StepSeconds(1);
  EXPECT_TRUE(m.Following());
  // 1 unit at the start speed plus 1 from the acceleration, less the frame it takes to notice the player
  EXPECT_NEAR(X(m), 2, 0.1);
  EXPECT_LT(X(m), 2);
  StepSeconds(3);
  // Unhindered, the item would have covered 4 + 16 = 20 units after 4 seconds, so resting at
  // exactly 10 shows that it stops on the target and does not overshoot.
  EXPECT_FLOAT_EQ(X(m), 10);
}

TEST_F(ItemMagnetTest, TopSpeedCapsThePull) {
  Player({50, 0, 0});
  auto& m = Magnet({{"AttractionRadius", 60}, {"StartSpeed", 1}, {"Acceleration", 10}, {"MaxSpeed", 2}});
  // The speed reaches its cap of 2 after 0.1 seconds, so two seconds give slightly under 4 units;
  // without the cap it would be 22.
  StepSeconds(2);
  EXPECT_LE(X(m), 4 + 1e-3);
  EXPECT_GT(X(m), 3.5);
}

TEST_F(ItemMagnetTest, OutOfRangeStaysUntilATargetLayerTouchesIt) {
  SceneObject& player = Player({10, 0, 0});
  auto& m = Magnet({{"AttractionRadius", 3}});
  StepSeconds(0.5f);
  EXPECT_FALSE(m.Following());
  EXPECT_FLOAT_EQ(X(m), 0);
  m.OnContact(Player({5, 0, 0}, "Enemies"));
  EXPECT_FALSE(m.Following());
  // A touch counts regardless of distance: this player is 10 away, far beyond the radius of 3, and
  // still starts the pull. The layer rule holds for touches too, as the enemy above showed.
  m.OnContact(player);
  EXPECT_EQ(m.Target(), &player);
  StepSeconds(0.5f);
  EXPECT_GT(X(m), 0);
}

TEST_F(ItemMagnetTest, ATargetThatGoesAwayOrAPoolRespawnEndsThePull) {
  SceneObject& player = Player({2, 0, 0});
  // At a constant 0.5 the item needs about 4 seconds for the 2 units, so it cannot arrive while
  // the test is still switching things off.
  auto& m = Magnet({{"AttractionRadius", 3}, {"StartSpeed", 0.5}, {"Acceleration", 0}});
  StepFrames(2);
  ASSERT_TRUE(m.Following());
  player.SetActive(false);
  StepFrames(1);
  EXPECT_FALSE(m.Following());
  const float x = X(m);
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(X(m), x);

  player.SetActive(true);
  StepFrames(1);
  ASSERT_TRUE(m.Following());
  // Switching off and on is what a pool does between uses. The check comes before any step, since
  // the player is still in range and the next frame would start the pull afresh.
  m.Object().SetActive(false);
  m.Object().SetActive(true);
  EXPECT_FALSE(m.Following());
}

TEST_F(ItemMagnetTest, ATriggerContactFromThePhysicsWorldStartsThePull) {
  // A radius of 0 keeps distance from starting the pull, which leaves the trigger as the only
  // cause.
  auto& m = *Build(R"({"name": "Cap", "layer": "Items", "components": [
      {"type": "Collider", "shape": "sphere", "radius": 2, "isTrigger": true},
      {"type": "ItemMagnet", "AttractionRadius": 0}]})")
                 ->Get<ItemMagnet>();
  SceneObject* player = Build(R"({"name": "Survivor", "layer": "Player", "position": [6, 0, 0], "components": [
      {"type": "Collider", "size": [0.5, 0.5, 0.5]}, {"type": "Body", "kinematic": true}]})");
  StepFrames(3);
  EXPECT_FALSE(m.Following());
  // The box now reaches in to x = 2.2 - 0.25 = 1.95, just inside the sphere's radius of 2.
  player->GetTransform().SetPosition({2.2f, 0, 0});
  StepFrames(3);
  EXPECT_EQ(m.Target(), player);
}
