/*
 * Checks the static physics queries against a small row of colliders on the X axis: overlaps,
 * rays, sphere casts and the debug listing. SetUp creates an obstacle, an enemy and a trigger zone
 * on separate layers, so a test can pick its targets by mask, by distance or by the triggers flag.
 * Overlap results go into a buffer the caller owns and the return value says how many slots were
 * filled. Activation shows in queries at once, whereas a moved transform needs a physics step
 * first.
 */
#include "CountingAllocator.h"
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"

#include <array>

using namespace engine;

namespace {
class Queries : public PhysicsTest {
protected:
  // Along +X: an obstacle at x = 5, an enemy at x = 10, a trigger at x = 15.
  void SetUp() override {
    PhysicsTest::SetUp();
    obstacle = &BoxCollider(Object("Obstacle", Vec3(5, 0, 0), "Obstacles"), Vec3(1));
    enemy = &SphereCollider(Object("Enemy", Vec3(10, 0, 0), "Enemies"), 0.5f);
    zone = &BoxCollider(Object("Zone", Vec3(15, 0, 0), "Triggers"), Vec3(2), true);
  }
  Collider* obstacle = nullptr;
  Collider* enemy = nullptr;
  Collider* zone = nullptr;
  std::array<Collider*, 8> buffer{};
  const LayerMask all = Physics::AllLayers;
};
} // namespace

TEST_F(Queries, OverlapSphereFollowsShapesMasksAndTriggers) {
  struct Case {
    Vec3 centre;
    float radius;
    LayerMask mask;
    bool triggers;
    int expected;
  };
  const LayerMask enemies = Layers::Mask({"Enemies"});
  // The cases sit about 0.1 or less either side of contact where shape matters. From x = 7.5 a
  // radius of 2.1 spans 5.4 to 9.6, just past the box face at 5.5 and the sphere surface at 9.5,
  // so both count until the mask drops the box.
  const Case cases[] = {
      {{3, 0, 0}, 1.45f, Physics::AllLayers, false, 0},   // stops 0.05 short of the box face at x = 4.5
      {{3, 0, 0}, 1.55f, Physics::AllLayers, false, 1},   // reaches into it
      {{7.5f, 0, 0}, 2.1f, Physics::AllLayers, false, 2}, // box and sphere
      {{7.5f, 0, 0}, 2.1f, enemies, false, 1},            // only the enemy's layer
      {{15, 0, 0}, 0.5f, Physics::AllLayers, false, 0},   // triggers are left out by default
      {{15, 0, 0}, 0.5f, Physics::AllLayers, true, 1},
      {{10, 3, 0}, 2.4f, Physics::AllLayers, false, 0}, // above the sphere, 0.1 short
  };
  for (const Case& c : cases) {
    int n = Physics::OverlapSphere(c.centre, c.radius, buffer, c.mask, c.triggers);
    EXPECT_EQ(n, c.expected) << "centre x " << c.centre.x << " radius " << c.radius;
  }
  ASSERT_EQ(Physics::OverlapSphere({7.5f, 0, 0}, 2.1f, buffer, enemies), 1);
  EXPECT_EQ(buffer[0], enemy);
}

TEST_F(Queries, FullBufferReturnsItsSizeAndEmptyBufferNothing) {
  for (int i = 0; i < 5; ++i) SphereCollider(Object("Crowd", Vec3(0, 0, i * 0.1f), "Enemies"), 0.3f);
  std::array<Collider*, 2> small{};
  // All five spheres overlap the query, but the count stops at the two slots given. The two
  // entries must differ, so one collider can't fill both.
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1, small, all), 2);
  EXPECT_NE(small[0], small[1]);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1, std::span<Collider*>(), all), 0);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 1, buffer, all), 5);
}

TEST_F(Queries, OverlapBoxHonoursRotation) {
  // A long thin box along X misses the obstacle 2 units off its axis until it is turned 45 degrees.
  BoxCollider(Object("Post", Vec3(2, 0, 2)), Vec3(0.5f));
  const Vec3 half(3, 0.2f, 0.2f);
  // Unturned, the box ends at z = 0.2, well short of the post's near face at 1.75. A yaw of -45
  // swings its +X end towards +Z, where the post's centre is 2.83 away and so within the half
  // length of 3. A yaw of +45 swings that end towards -Z and must miss, which pins down the sign
  // of the rotation.
  EXPECT_EQ(Physics::OverlapBox(Vec3(0), half, math::Identity, buffer, Layers::Mask({"Default"})), 0);
  EXPECT_EQ(Physics::OverlapBox(Vec3(0), half, math::Euler(0, -45, 0), buffer, Layers::Mask({"Default"})), 1);
  EXPECT_EQ(Physics::OverlapBox(Vec3(0), half, math::Euler(0, 45, 0), buffer, Layers::Mask({"Default"})), 0);
}

TEST_F(Queries, RaycastFindsTheNearestOnTheMask) {
  RaycastHit hit;
  // The direction has length 2, yet the distance must be 4.5 world units, up to the box face at 5
  // - 0.5: the direction's length doesn't scale the result.
  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(2, 0, 0), 100, hit, all));
  EXPECT_EQ(hit.collider, obstacle);
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.x, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1, 1e-3f);

  ASSERT_TRUE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, hit, Layers::Mask({"Enemies", "Triggers"})));
  EXPECT_EQ(hit.collider, enemy);
  EXPECT_NEAR(hit.distance, 9.5f, 1e-2f);

  // From x = 12 the enemy is already behind, and the final true lets the ray see triggers. The
  // same ray without that flag finds nothing below.
  ASSERT_TRUE(Physics::Raycast(Vec3(12, 0, 0), Vec3(1, 0, 0), 100, hit, all, true));
  EXPECT_EQ(hit.collider, zone);

  RaycastHit untouched;
  // No hit gives a negative distance, so -7 surviving the four misses shows that a miss leaves the
  // caller's distance alone. The misses are a trigger left out, a range of 4.4 that ends 0.1
  // before the box, a start inside a collider and a zero direction.
  untouched.distance = -7;
  EXPECT_FALSE(Physics::Raycast(Vec3(12, 0, 0), Vec3(1, 0, 0), 100, untouched, all));
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 4.4f, untouched, all));
  EXPECT_FALSE(Physics::Raycast(Vec3(5, 0, 0), Vec3(0, 0, 1), 100, untouched, all)); // starts inside
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(0), 100, untouched, all));
  EXPECT_EQ(untouched.distance, -7);
}

TEST_F(Queries, SphereCastHitsWhatTheRayMisses) {
  RaycastHit hit;
  // A ray 0.8 above the axis passes over the enemy sphere; a 0.5 sphere doesn't.
  const Vec3 origin(7, 0.8f, 0);
  EXPECT_FALSE(Physics::Raycast(origin, Vec3(1, 0, 0), 100, hit, Layers::Mask({"Enemies"})));
  ASSERT_TRUE(Physics::SphereCast(origin, 0.5f, Vec3(1, 0, 0), 100, hit, Layers::Mask({"Enemies"})));
  EXPECT_EQ(hit.collider, enemy);
  // Centres 1 apart when touching: 0.8 up, so sqrt(1 - 0.64) = 0.6 short of x = 10.
  EXPECT_NEAR(hit.distance, 3 - 0.6f, 1e-2f);
  // The normal points from the enemy towards the cast sphere. At contact the centres are 0.8 apart
  // in height and 1 apart in all, so y is about 0.8.
  EXPECT_GT(hit.normal.y, 0.5f);
  // Starting inside the obstacle: it is ignored, the enemy behind it is found.
  ASSERT_TRUE(Physics::SphereCast(Vec3(5, 0, 0), 0.2f, Vec3(1, 0, 0), 100, hit, all));
  EXPECT_EQ(hit.collider, enemy);
}

TEST_F(Queries, DeactivatedAndMovedCollidersAreSeenAsTheyAre) {
  // No physics step runs between the switches and the queries: deactivating and reactivating an
  // object must show immediately, unlike the move further down.
  enemy->Object().SetActive(false);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(10, 0, 0), 1, buffer, all), 0);
  enemy->Object().SetActive(true);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(10, 0, 0), 1, buffer, all), 1);
  // Moves by game code reach the collision world at the next physics step.
  enemy->GetTransform().SetPosition(Vec3(20, 0, 0));
  PhysicsSteps(1);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(10, 0, 0), 1, buffer, all), 0);
  EXPECT_EQ(Physics::OverlapSphere(Vec3(20, 0, 0), 1, buffer, all), 1);
}

TEST_F(Queries, QueriesAllocateNothing) {
  if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  for (int i = 0; i < 200; ++i) SphereCollider(Object("Many", Vec3(i % 20, 0, i / 20 + 3.0f), "Enemies"), 0.4f);
  RaycastHit hit;
  PhysicsSteps(1);
  // Warm up once: the first queries size the pools and the broadphase's traversal stack.
  Physics::OverlapSphere(Vec3(5, 0, 5), 3, buffer, all);
  Physics::OverlapBox(Vec3(5, 0, 5), Vec3(2), math::Euler(0, 30, 0), buffer, all);
  Physics::Raycast(Vec3(-5, 0, 5), Vec3(1, 0, 0), 50, hit, all);
  Physics::SphereCast(Vec3(-5, 0, 5), 0.3f, Vec3(1, 0, 0), 50, hit, all);
  alloc_count::Scope scope;
  int found = 0;
  for (int i = 0; i < 100; ++i) {
    found += Physics::OverlapSphere(Vec3(i % 20, 0, 5), 3, buffer, all);
    found += Physics::OverlapBox(Vec3(5, 0, i % 10), Vec3(2), math::Euler(0, 30, 0), buffer, all, true);
    found += Physics::Raycast(Vec3(-5, 0, i * 0.1f), Vec3(1, 0, 0), 50, hit, all);
    found += Physics::SphereCast(Vec3(-5, 0, i * 0.1f), 0.3f, Vec3(1, 0, 0.1f), 50, hit, all);
  }
  EXPECT_EQ(scope.Count(), 0u);
  // Proves the loop really hit colliders; queries that found nothing could pass the allocation
  // check without doing the work it is meant to cover.
  EXPECT_GT(found, 100);
}

TEST_F(Queries, NoCollisionWorldFindsNothing) {
  // The old world is destroyed before the new one is built. With the assignment alone, make_unique
  // would run first and two worlds would exist for a moment.
  world.reset();
  world = std::make_unique<World>();
  RaycastHit hit;
  EXPECT_EQ(Physics::OverlapSphere(Vec3(0), 100, buffer, all), 0);
  EXPECT_FALSE(Physics::Raycast(Vec3(0), Vec3(1, 0, 0), 100, hit));
  // Checked after the queries, so it also shows that they don't create a collision world as a side
  // effect.
  EXPECT_EQ(PhysicsWorld::Find(), nullptr);
}

TEST_F(Queries, DebugShapesListEveryColliderAtItsPose) {
  std::vector<DebugShape> shapes;
  Physics::DebugShapes(shapes);
  ASSERT_EQ(shapes.size(), 3u);
  // Shapes come in the order SetUp added the colliders: obstacle, enemy, zone. A sphere reports
  // its diameter on each axis, so a radius of 0.5 gives a size of 1, and the fourth column of the
  // matrix holds its position.
  EXPECT_EQ(shapes[1].shape, ColliderShape::Sphere);
  EXPECT_EQ(shapes[1].size, Vec3(1));
  EXPECT_EQ(Vec3(shapes[1].world[3]), Vec3(10, 0, 0));
  EXPECT_TRUE(shapes[2].trigger);
  EXPECT_EQ(shapes[2].layer, Layers::NameToLayer("Triggers"));
}
