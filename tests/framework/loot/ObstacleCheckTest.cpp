/*
 * Checks the two tests for whether a point is clear of obstacles, a box around it and a flat
 * sweep, and then their use in a real drop. Crates are placed at known spots and layers, and the
 * result depends on distance, on the layer mask and, for the sweep, on direction. The last test
 * lets a LootDropper scatter copies beside a wall and checks each landing with the box test.
 */
#include "framework/loot/ObstacleCheck.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Templates.h"
#include "framework/loot/LootDropper.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
class ObstacleCheckTest : public TestWorld {
protected:
  SceneObject& Crate(const Vec3& at, const Vec3& size, const char* layer = "Obstacles") {
    SceneObject& o = GetScene().Create("Crate");
    o.SetLayer(Layers::NameToLayer(layer));
    o.GetTransform().SetPosition(at);
    o.Add<Collider>().SetSize(size);
    return o;
  }
  LayerMask obstacles = Layers::Mask({"Obstacles"});
};
} // namespace

TEST_F(ObstacleCheckTest, BoxTestSeesOnlyTheMaskedLayersAroundThePoint) {
  Crate({5, 0, 0}, Vec3(1));
  Crate({0, 0, 8}, Vec3(1), "Default");
  // The size passed counts as half the box. The crate ends at x 5.5: a box at 6.2 starts at 5.2
  // and overlaps it, one at 6.8 starts at 5.8 and does not.
  EXPECT_FALSE(ObstacleCheck::IsFreeBox({6.2f, 0, 0}, Vec3(1), obstacles)); // box edges meet within 1.5
  EXPECT_TRUE(ObstacleCheck::IsFreeBox({6.8f, 0, 0}, Vec3(1), obstacles));
  EXPECT_TRUE(ObstacleCheck::IsFreeBox({0, 0, 8}, Vec3(1), obstacles));
  EXPECT_FALSE(ObstacleCheck::IsFreeBox({0, 0, 8}, Vec3(1), obstacles | Layers::Mask({"Default"})));
  EXPECT_TRUE(ObstacleCheck::IsFreeBox({5, 0, 0}, Vec3(1), 0));
}

TEST_F(ObstacleCheckTest, FlatSweepReachesFurtherRightThanLeftAndIgnoresDepth) {
  const float r = 1;
  Crate({10 + 1.3f * r, 0, 0}, Vec3(0.1f));  // inside the sweep, right of the point
  Crate({-10 - 0.8f * r, 0, 0}, Vec3(0.1f)); // left of the point, beyond half a radius
  Crate({30, 0, 40}, Vec3(0.1f));            // far behind the point in depth
  EXPECT_FALSE(ObstacleCheck::IsFreeFlatSweep({10, 0, 0}, r, obstacles));
  EXPECT_TRUE(ObstacleCheck::IsFreeFlatSweep({-10, 0, 0}, r, obstacles));
  // The crate lies 40 away in Z and still blocks, while raising the point by 0.8 in the next check
  // clears it.
  EXPECT_FALSE(ObstacleCheck::IsFreeFlatSweep({30, 0, 0}, r, obstacles));
  EXPECT_TRUE(ObstacleCheck::IsFreeFlatSweep({30, 0.8f, 0}, r, obstacles));
}

TEST_F(ObstacleCheckTest, DropsAvoidAWallBesideTheDropper) {
  // The wall spans x 1 to 5, so a copy with half size 0.5 needs x of at most 0.5. If all ten
  // attempts fail, the dropper's own spot at x 0 is also clear, so the check holds for each copy.
  Crate({3, 0, 0}, Vec3(4, 2, 10)); // covers the ring's whole +X side
  SceneObject* zombie = Build(R"({"name": "Zombie", "components": [{"type": "LootDropper",
      "TemplateToDrop": "samples/SamplePickup", "Quantity": [20, 20], "AvoidObstacles": true,
      "AvoidObstaclesLayerMask": ["Obstacles"], "AvoidRadius": 0.5, "MaxAvoidAttempts": 10,
      "SpawnProperties": {"MinimumRadius": 2, "MaximumRadius": 3}}]})");
  std::vector<Ref<SceneObject>> drops;
  Templates::SetCreatedHook([&](SceneObject& o, const std::string&) { drops.push_back(&o); });
  zombie->Get<LootDropper>()->SpawnLoot();
  // The hook refers to the local vector drops and must be gone before that goes out of scope.
  Templates::SetCreatedHook(nullptr);
  ASSERT_EQ(drops.size(), 20u);
  for (auto& d : drops) EXPECT_TRUE(ObstacleCheck::IsFreeBox(d->GetTransform().Position(), Vec3(0.5f), obstacles));
}
