/*
 * Drives rigid bodies through fixed physics steps and checks where they end up and how fast they
 * move. Most tests place a collider, add a body to the same object, step, and read the pose back
 * from the transform. Others cover bad settings, switching a body off and on, and a first collider
 * that appears in the middle of a world step.
 */
#include "PhysicsFixture.h"

using namespace engine;

using Bodies = PhysicsTest;

TEST_F(Bodies, FallsOntoTheGroundAndRestsThere) {
  Ground();
  SceneObject& crate = Object("Crate", Vec3(0, 3, 0));
  BoxCollider(crate, Vec3(1));
  Body& body = crate.Add<Body>();
  EXPECT_FALSE(body.IsGrounded());
  PhysicsSteps(25);
  EXPECT_LT(crate.GetTransform().Position().y, 2.0f); // falling: about 1.2 units in half a second
  PhysicsSteps(100);
  // The crate is 1 high, so at rest its centre is 0.5 above the ground.
  EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.03f);
  EXPECT_TRUE(body.IsGrounded());
  EXPECT_NEAR(glm::length(body.Velocity()), 0, 0.05f);
}

TEST_F(Bodies, ForceActsOverOneStepAndImpulseAtOnce) {
  struct Case {
    ForceMode mode;
    float expectedSpeed; // mass 2, push of 10 along X
  };
  // With a fixed step of 0.02 the expected speeds are 0.1, 0.2, 5 and 10: the first two modes are
  // scaled by the step, and Force and Impulse are divided by the mass.
  const Case cases[] = {
      {ForceMode::Force, 10.0f / 2 * Time::FixedDelta()},
      {ForceMode::Acceleration, 10.0f * Time::FixedDelta()},
      {ForceMode::Impulse, 10.0f / 2},
      {ForceMode::VelocityChange, 10.0f},
  };
  for (const Case& c : cases) {
    SceneObject& o = Object("Puck", Vec3(0, 10, 0));
    SphereCollider(o, 0.5f);
    Body& body = o.Add<Body>();
    body.SetMass(2);
    // With no gravity and no ground, the push alone decides the speed.
    body.SetUseGravity(false);
    body.AddForce(Vec3(10, 0, 0), c.mode);
    PhysicsSteps(1);
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    // Nothing keeps pushing after the step it was given for.
    PhysicsSteps(3);
    EXPECT_NEAR(body.Velocity().x, c.expectedSpeed, 1e-4f) << static_cast<int>(c.mode);
    EXPECT_GT(o.GetTransform().Position().x, 0);
    // The next puck starts at the same place, so this one has to be gone first.
    Destroy(&o);
    StepFrames(1);
  }
}

TEST_F(Bodies, PushedByAForceSlidesAlongTheGround) {
  Ground();
  SceneObject* crate = Make(R"({"name": "Crate", "position": [0, 0.5, 0], "components": [
      {"type": "Collider", "shape": "box", "size": [1, 1, 1]},
      {"type": "Body", "mass": 10, "freezeRotation": true}]})");
  ASSERT_TRUE(crate);
  PhysicsSteps(10);
  // One strong push, as a ragdoll gets at death, away from a point behind it.
  crate->Get<Body>()->AddForce(Vec3(0, 0, 1) * 1000.0f);
  PhysicsSteps(1);
  // 1000 / 10 * 0.02 gives a speed of 2; the tolerance leaves room for friction during the step.
  EXPECT_NEAR(crate->Get<Body>()->Velocity().z, 1000.0f / 10 * Time::FixedDelta(), 0.2f);
  PhysicsSteps(50);
  EXPECT_GT(crate->GetTransform().Position().z, 0.3f);
  EXPECT_NEAR(crate->GetTransform().Position().y, 0.5f, 0.05f);
}

TEST_F(Bodies, KinematicBodyIgnoresForcesAndPushesDynamicOnes) {
  Ground();
  SceneObject& pusher = Object("Pusher", Vec3(-2, 0.5f, 0));
  BoxCollider(pusher, Vec3(1));
  Body& kinematic = pusher.Add<Body>();
  kinematic.SetKinematic(true);
  // On a dynamic body this impulse would show at once as a large jump in x.
  kinematic.AddForce(Vec3(1000, 0, 0), ForceMode::Impulse);
  SceneObject& crate = Object("Crate", Vec3(0, 0.5f, 0));
  BoxCollider(crate, Vec3(1));
  crate.Add<Body>();
  PhysicsSteps(5);
  EXPECT_NEAR(pusher.GetTransform().Position().x, -2, 1e-5f);
  for (int i = 0; i < 50; ++i) {
    // Moved through its transform, 50 times 0.05, the pusher goes from -2 to 0.5. Its front face
    // ends at x = 1, so the crate must have been shoved along.
    pusher.GetTransform().Translate(Vec3(0.05f, 0, 0));
    PhysicsSteps(1);
  }
  EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5f, 1e-4f);
  EXPECT_GT(crate.GetTransform().Position().x, 0.9f);
}

TEST_F(Bodies, ShapeCentreOffsetIsKeptWhenThePoseIsWrittenBack) {
  Ground();
  SceneObject& o = Object("Ball", Vec3(3, 2, 0));
  Collider& c = SphereCollider(o, 0.5f);
  c.SetCenter(Vec3(0, 0.5f, 0));
  Body& b = o.Add<Body>();
  b.SetMass(5);
  PhysicsSteps(150);
  // The ball rests with its centre 0.5 up, so the object's origin is on the ground.
  EXPECT_NEAR(o.GetTransform().Position().y, 0.0f, 0.05f);
  EXPECT_NEAR(c.WorldCenter().y, 0.5f, 0.05f);
}

TEST_F(Bodies, BadSettingsAndMissingShapeAreReported) {
  SceneObject* o = Make(R"({"name": "Loose", "components": [{"type": "Body", "mass": 0, "drag": 3}]})");
  ASSERT_TRUE(o);
  Body* b = o->Get<Body>();
  EXPECT_EQ(b->Mass(), 1);
  // The drag of 3 is brought down to 1 without a message: the two errors counted at the end are
  // the mass and the missing collider.
  EXPECT_EQ(b->Drag(), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'mass'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Loose' (Body): no solid Collider"), 1);
  EXPECT_FALSE(b->IsSimulated());
  b->AddForce(Vec3(1, 0, 0)); // does nothing, says nothing more
  PhysicsSteps(2);
  EXPECT_EQ(log->Count(LogLevel::Error), 2);
}

TEST_F(Bodies, BodyDisabledBecomesStaticAndBackKeepsFalling) {
  SceneObject& o = Object("Crate", Vec3(0, 10, 0));
  BoxCollider(o, Vec3(1));
  Body& b = o.Add<Body>();
  PhysicsSteps(10);
  const float y = o.GetTransform().Position().y;
  EXPECT_LT(y, 10);
  b.SetEnabled(false);
  PhysicsSteps(10);
  // Exact equality, since a disabled body must not move at all.
  EXPECT_EQ(o.GetTransform().Position().y, y);
  b.SetEnabled(true);
  PhysicsSteps(10);
  EXPECT_LT(o.GetTransform().Position().y, y);
}

namespace {
// Creates the first collider of the world from inside another system's step.
struct Spawner : WorldSystem {
  Scene* scene = nullptr;
  // LateStep runs again and again, but the object must be made once.
  bool done = false;
  void LateStep(float, float) override {
    if (done) return;
    done = true;
    SceneObject& o = scene->Create("Late");
    o.Add<Collider>();
    o.Add<Body>();
  }
};
} // namespace

TEST_F(Bodies, FirstColliderMadeInsideASystemStepIsSafe) {
  auto& s = world->AddSystem<Spawner>();
  s.scene = &GetScene();
  // Holds because no collider has been made yet. The physics world then comes into being while the
  // world is in the middle of stepping its systems.
  ASSERT_EQ(PhysicsWorld::Find(), nullptr);
  StepSeconds(0.5f);
  ASSERT_NE(PhysicsWorld::Find(), nullptr);
  EXPECT_LT(GetScene().Find("Late")->GetTransform().Position().y, -0.5f); // it fell
}
