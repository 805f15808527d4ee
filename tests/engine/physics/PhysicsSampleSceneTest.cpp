#include "PhysicsFixture.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Templates.h"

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
  int padPairs = 0;
  for (int i = 0; i < 240; ++i) {
    world->Step(1.0f / 60);
    padPairs = std::max(padPairs, CollisionWorld().TriggerPairCount());
  }
  EXPECT_EQ(padPairs, 1);
  EXPECT_NEAR(walker->GetTransform().Position().z, 5.5f - 0.4f, 0.05f);
  EXPECT_EQ(CollisionWorld().TriggerPairCount(), 0);
}
