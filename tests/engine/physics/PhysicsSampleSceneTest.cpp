/*
 * Loads the physics sample scene by its template name and runs it as a whole. The first test lets
 * the bodies settle, then sends the walker through the pad to the wall while polling the trigger
 * pair count. The second walks it back and forth and requires that, after a warm-up walk, frames
 * allocate nothing.
 */
#include "CountingAllocator.h"
#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"

using namespace engine;

using PhysicsSampleScene = PhysicsTest;

TEST_F(PhysicsSampleScene, LoadsSettlesAndShowsEveryMechanism) {
  ASSERT_TRUE(Templates::LoadScene("samples/physics"));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  StepSeconds(3);
  auto* crate = GetScene().Find("Crate")->Get<Body>();
  auto* ball = GetScene().Find("Ball")->Get<Body>();
  EXPECT_TRUE(crate->IsGrounded());
  EXPECT_TRUE(ball->IsGrounded());
  EXPECT_LT(GetScene().Find("Crate")->GetTransform().Position().y, 1.0f);

  std::vector<DebugShape> shapes;
  Physics::DebugShapes(shapes);
  EXPECT_EQ(shapes.size(), 10u);

  // The walker crosses the ragdoll (its layer pair is ignored), walks through the pad and stops
  // at the wall.
  auto* walker = GetScene().Find("Walker")->Get<MotionController>();
  EXPECT_TRUE(walker->IsGrounded());
  walker->SetMovement(Vec3(0, 0, 3));
  // The maximum over the walk is kept because the pair exists just while the walker is in the pad;
  // after the last frame the count must be 0 again.
  int padPairs = 0;
  for (int i = 0; i < 240; ++i) {
    world->Step(1.0f / 60);
    padPairs = std::max(padPairs, CollisionWorld().TriggerPairCount());
  }
  EXPECT_EQ(padPairs, 1);
  EXPECT_NEAR(walker->GetTransform().Position().z, 5.5f - 0.4f - walker->SkinWidth(), 0.02f);
  EXPECT_EQ(CollisionWorld().TriggerPairCount(), 0);
}

TEST_F(PhysicsSampleScene, SteadyFramesAllocateNothing) {
  if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  ASSERT_TRUE(Templates::LoadScene("samples/physics"));
  auto* walker = GetScene().Find("Walker")->Get<MotionController>();
  // Walking back and forth through the pad: bodies resting, a trigger pair coming and going.
  int inside = 0;
  auto walk = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      walker->SetMovement(Vec3(0, 0, (i / 120) % 2 ? -3.0f : 3.0f));
      world->Step(1.0f / 60);
      inside += CollisionWorld().TriggerPairCount();
    }
  };
  walk(480);
  inside = 0;
  alloc_count::Scope scope;
  walk(480);
  EXPECT_EQ(scope.Count(), 0u);
  // Some of the 480 measured frames must have the pair and some must not, otherwise zero
  // allocations would say nothing about pairs coming and going.
  EXPECT_GT(inside, 30);
  EXPECT_LT(inside, 400);
}
