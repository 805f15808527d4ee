/*
 * Walks capsule characters through small scenes and checks where their feet end up. A test places
 * the obstacles and a walker, usually lets it settle for a moment, sets a movement velocity that
 * stays in force until changed, and steps the world for a while. Expected positions follow from
 * speed times time, or from an obstacle's face less the capsule's radius and its skin width, the
 * small gap a controller keeps to what it touches.
 */
#include "PhysicsFixture.h"

using namespace engine;

namespace {
class Controllers : public PhysicsTest {
protected:
  // The capsule's centre is at half its height, so its bottom is at the object's origin and the
  // object's position is that of the feet.
  MotionController& Walker(const Vec3& feet) {
    SceneObject& o = Object("Walker", feet, "Player");
    auto& mc = o.Add<MotionController>();
    mc.SetRadius(0.4f);
    mc.SetHeight(1.8f);
    mc.SetCenter(Vec3(0, 0.9f, 0));
    return mc;
  }
  Vec3 Feet(const MotionController& mc) const { return mc.GetTransform().Position(); }
};
} // namespace

TEST_F(Controllers, FallsOntoTheGroundAndStandsThere) {
  Ground();
  MotionController& mc = Walker(Vec3(0, 2, 0));
  StepSeconds(1.5f);
  EXPECT_TRUE(mc.IsGrounded());
  EXPECT_NEAR(Feet(mc).y, mc.SkinWidth(), 0.01f);
  EXPECT_NEAR(mc.VerticalSpeed(), 0, 1e-6f);
  const float y = Feet(mc).y;
  StepSeconds(1);
  // Standing still must not let the walker creep up or sink over time.
  EXPECT_NEAR(Feet(mc).y, y, 1e-4f);
}

TEST_F(Controllers, SlidesAlongAWall) {
  Ground();
  // A wall along X whose face is at z = 3.
  BoxCollider(Object("Wall", Vec3(0, 1, 3.5f), "Obstacles"), Vec3(20, 2, 1));
  MotionController& mc = Walker(Vec3(0, 0, 0));
  StepSeconds(0.2f);
  // A speed of 4 on the diagonal is about 2.83 along each axis. In 2 seconds that makes 5.66 along
  // X, and the bounds below allow roughly 5.1 to 5.9.
  const Vec3 velocity = glm::normalize(Vec3(1, 0, 1)) * 4.0f;
  mc.SetMovement(velocity);
  StepSeconds(2);
  const Vec3 p = Feet(mc);
  // Held off the wall by its radius (and the skin), still walking along X at the planar share.
  EXPECT_NEAR(p.z, 3 - 0.4f - mc.SkinWidth(), 0.02f);
  EXPECT_GT(p.x, 0.9f * velocity.x * 2);
  EXPECT_LT(p.x, 1.05f * velocity.x * 2);
  EXPECT_TRUE(mc.LastFlags() & MotionSides);
  EXPECT_TRUE(mc.IsGrounded());
  EXPECT_NEAR(mc.Velocity().z, 0, 0.05f);
  EXPECT_NEAR(mc.Velocity().x, velocity.x, 0.1f);
  // Direction stays the one asked for, while Velocity is what is left after sliding.
  EXPECT_EQ(mc.Direction(), glm::normalize(velocity));
}

TEST_F(Controllers, StopsInACorner) {
  Ground();
  BoxCollider(Object("North", Vec3(0, 1, 3.5f), "Obstacles"), Vec3(20, 2, 1));
  BoxCollider(Object("East", Vec3(3.5f, 1, 0), "Obstacles"), Vec3(1, 2, 20));
  MotionController& mc = Walker(Vec3(0));
  mc.SetMovement(Vec3(3, 0, 3));
  StepSeconds(3);
  // Free to move it would cover 9 units on each axis; both walls have their faces at 3.
  EXPECT_NEAR(Feet(mc).x, 3 - 0.4f - mc.SkinWidth(), 0.02f);
  EXPECT_NEAR(Feet(mc).z, 3 - 0.4f - mc.SkinWidth(), 0.02f);
}

TEST_F(Controllers, ClimbsLowStepsButNotHighOnes) {
  Ground();
  BoxCollider(Object("Curb", Vec3(0, 0.1f, 3), "Obstacles"), Vec3(4, 0.2f, 2));   // 0.2 high, z 2..4
  BoxCollider(Object("Ledge", Vec3(10, 0.5f, 3), "Obstacles"), Vec3(4, 1.0f, 2)); // 1.0 high
  MotionController& low = Walker(Vec3(0, 0, 0));
  MotionController& high = Walker(Vec3(10, 0, 0));
  StepSeconds(0.2f);
  low.SetMovement(Vec3(0, 0, 2));
  high.SetMovement(Vec3(0, 0, 2));
  StepSeconds(1.5f);
  const float skin = low.SkinWidth();
  // 1.5 seconds at speed 2 bring it to about z = 3, the middle of the curb, so its height is the
  // curb's top plus the skin.
  EXPECT_GT(Feet(low).z, 2.5f);
  EXPECT_NEAR(Feet(low).y, 0.2f + skin, 0.02f);
  EXPECT_NEAR(Feet(high).z, 2 - 0.4f - skin, 0.02f);
  EXPECT_NEAR(Feet(high).y, skin, 0.02f);
  // Walking off the curb's far side it comes back down to the ground.
  StepSeconds(1.5f);
  EXPECT_GT(Feet(low).z, 4.5f);
  EXPECT_NEAR(Feet(low).y, skin, 0.02f);
  EXPECT_TRUE(low.IsGrounded());
}

TEST_F(Controllers, BlockedByOtherControllersAndPushesDynamicBodies) {
  Ground();
  MotionController& a = Walker(Vec3(0));
  MotionController& b = Walker(Vec3(3, 0, 0));
  SceneObject& ball = Object("Ball", Vec3(0, 0.3f, 3));
  SphereCollider(ball, 0.3f);
  ball.Add<Body>().SetMass(0.5f);
  StepSeconds(0.2f);
  a.SetMovement(Vec3(2, 0, 0));
  StepSeconds(2);
  // Unhindered, a would walk 4 units and pass b at 3. It stops where the two radii of 0.4 meet,
  // with one skin width between them.
  EXPECT_NEAR(Feet(b).x - Feet(a).x, 0.8f + a.SkinWidth(), 0.02f);
  a.SetMovement(Vec3(0));
  // Puts a in line with the ball, 2 units in front of it.
  a.Teleport(Vec3(0, 0, 1));
  a.SetMovement(Vec3(0, 0, 2));
  StepSeconds(1.5f);
  EXPECT_GT(ball.GetTransform().Position().z, 3.5f);
}

TEST_F(Controllers, TeleportVelocityAndDirectionAreSettable) {
  Ground();
  MotionController& mc = Walker(Vec3(0));
  StepSeconds(0.2f);
  mc.Teleport(Vec3(5, 0, 5));
  // Exact equality: a teleport puts the feet where asked, without adding the skin width.
  EXPECT_EQ(Feet(mc), Vec3(5, 0, 5));
  mc.SetDirection(Vec3(0, 3, -2));
  // The vertical part is dropped and the rest is brought to length 1.
  EXPECT_EQ(mc.Direction(), Vec3(0, 0, -1));
  mc.SetVelocity(Vec3(1, 5, 0));
  // SetVelocity splits its argument: the level part becomes the lasting movement and the facing,
  // while the vertical part of 5 acts as a throw.
  EXPECT_EQ(mc.Movement(), Vec3(1, 0, 0));
  EXPECT_EQ(mc.Velocity(), Vec3(1, 5, 0));
  EXPECT_EQ(mc.Direction(), Vec3(1, 0, 0));
  world->Step(1.0f / 60);
  // One frame at a speed of 5 lifts it by about 5 / 60 = 0.08.
  EXPECT_GT(Feet(mc).y, 0.05f); // thrown up
  StepSeconds(2);
  EXPECT_TRUE(mc.IsGrounded());
  // The movement of 1 along X goes on through the flight and after landing: 5 + 2 = 7.
  EXPECT_NEAR(Feet(mc).x, 7, 0.05f);
}

TEST_F(Controllers, IgnoredLayersDoNotBlock) {
  Ground();
  BoxCollider(Object("Corpse", Vec3(2, 0.5f, 0), "Ragdoll"), Vec3(1));
  // The box spans x from 1.5 to 2.5 and would stop the walker short of it. With this pair of
  // layers ignored, it walks its full 4 units.
  CollisionWorld().IgnoreLayerCollision(Layers::NameToLayer("Player"), Layers::NameToLayer("Ragdoll"));
  MotionController& mc = Walker(Vec3(0));
  StepSeconds(0.2f);
  mc.SetMovement(Vec3(2, 0, 0));
  StepSeconds(2);
  EXPECT_GT(Feet(mc).x, 3.5f);
}

TEST_F(Controllers, WalksIntoTriggers) {
  Ground();
  SceneObject& pad = Object("Pad", Vec3(3, 0.5f, 0), "Triggers");
  BoxCollider(pad, Vec3(1), true);
  auto& padLog = pad.Add<TriggerRecorder>();
  MotionController& mc = Walker(Vec3(0));
  auto& walkerLog = mc.Object().Add<TriggerRecorder>();
  mc.SetMovement(Vec3(2, 0, 0));
  // 6 units of walking carry it right through the pad, which spans x from 2.5 to 3.5. Both sides
  // must record the visit, and the trigger must not hold it up.
  StepSeconds(3);
  EXPECT_EQ(padLog.Kinds(), "ESX");
  EXPECT_EQ(walkerLog.Kinds(), "ESX");
  EXPECT_EQ(padLog.events[0].other, "Walker");
}

TEST_F(Controllers, ConfiguredFromJson) {
  SceneObject* o = Make(R"({"name": "Zombie", "components": [{"type": "MotionController", "radius": 0.3,
      "height": 1.6, "center": [0, 0.8, 0], "stepOffset": 0.5, "slopeLimit": 30, "gravity": -4}]})");
  ASSERT_TRUE(o);
  auto* mc = o->Get<MotionController>();
  ASSERT_TRUE(mc);
  // The controller is itself the object's Collider, so a lookup by the base type finds it.
  EXPECT_EQ(o->Get<Collider>(), mc);
  EXPECT_EQ(mc->Shape(), ColliderShape::Capsule);
  EXPECT_FLOAT_EQ(mc->Radius(), 0.3f);
  EXPECT_FLOAT_EQ(mc->StepOffset(), 0.5f);
  EXPECT_FLOAT_EQ(mc->SlopeLimit(), 30);
  // A gravity of -4 is refused with an error, while the other fields are still applied.
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'gravity'"), 1);
}

TEST_F(Controllers, WalksUpSlopesWithinItsLimitOnly) {
  struct Case {
    float degrees;
    bool climbs;
  };
  const Case cases[] = {{20, true}, {40, true}, {60, false}};
  float x = 0;
  for (const Case& c : cases) {
    SceneObject& ground = Ground();
    // A plank rising towards +Z, its lower half sunk into the ground.
    SceneObject& ramp = Object("Ramp", Vec3(x, 0, 6), "Obstacles");
    // A negative angle about X lifts the +Z end. The plank turns about its centre at z = 6, so its
    // surface comes out of the ground just in front of that.
    ramp.GetTransform().SetRotation(math::Euler(-c.degrees, 0, 0));
    BoxCollider(ramp, Vec3(3, 0.2f, 12));
    MotionController& mc = Walker(Vec3(x, 0, 5));
    StepSeconds(0.2f);
    mc.SetMovement(Vec3(0, 0, 2));
    StepSeconds(2.5f);
    // On a slope that is too steep the walker may still gain up to its step offset at the foot, so
    // that much height is allowed.
    if (c.climbs)
      EXPECT_GT(Feet(mc).y, 1.0f) << c.degrees;
    else
      EXPECT_LT(Feet(mc).y, mc.StepOffset() + 0.05f) << c.degrees;
    // Being grounded is demanded only on the slopes it can climb; on the steep one either answer
    // will do.
    EXPECT_TRUE(mc.IsGrounded() || !c.climbs) << c.degrees;
    // Clears the case away and steps a frame so that the next one does not meet its leftovers; the
    // shift in x keeps the cases apart as well.
    Destroy(&ground);
    Destroy(&ramp);
    Destroy(&mc.Object());
    StepFrames(1);
    x += 10;
  }
}
