/*
 * Checks how KnockBack moves a character: the distance and time of a push, the stop at a wall, and
 * no effect on the dead. The fixture lays out ground and wall, then builds the zombie and steps
 * two frames, and the tests follow its position through Feet.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Layers.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
// A zombie on flat ground with a wall whose face is at z = 1.
class KnockBackTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject& ground = GetScene().Create("Ground");
    ground.SetLayer(Layers::NameToLayer("Ground"));
    // A box 1 high centred at -0.5 has its top at y = 0. The wall below, 1 deep and centred at z =
    // 1.5, has its near face at 1.5 - 0.5 = 1.
    ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    ground.Add<Collider>().SetSize(Vec3(60, 1, 60));
    SceneObject& wall = GetScene().Create("Wall");
    wall.SetLayer(Layers::NameToLayer("Obstacles"));
    wall.GetTransform().SetPosition(Vec3(0, 1, 1.5f));
    wall.Add<Collider>().SetSize(Vec3(20, 2, 1));
    SceneObject* o = Build(R"({"name": "Zombie", "layer": "Enemies", "components": [
        {"type": "Character", "CharacterType": 1},
        {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Health", "InitialHealth": 30, "MaximumHealth": 30}]})");
    zombie = o->Get<Character>();
    controller = o->Get<MotionController>();
    StepFrames(2);
  }
  Vec3 Feet() const { return zombie->GetTransform().Position(); }
  Character* zombie = nullptr;
  MotionController* controller = nullptr;
};
} // namespace

TEST_F(KnockBackTest, APushTravelsItsDistanceOverItsTimeOnOpenGround) {
  const Vec3 start = Feet();
  zombie->KnockBack(Vec3(-0.35f, 0, 0), 0.1f);
  EXPECT_TRUE(zombie->KnockedBack());
  // Half of the push time. An even push would have covered 0.175 by now, and the bounds of 0.1 and
  // 0.3 leave room around that.
  StepSeconds(0.05f);
  const float halfway = start.x - Feet().x;
  EXPECT_GT(halfway, 0.1f);
  EXPECT_LT(halfway, 0.3f);
  StepSeconds(0.3f);
  EXPECT_FALSE(zombie->KnockedBack());
  EXPECT_NEAR(start.x - Feet().x, 0.35f, 0.03f);
}

TEST_F(KnockBackTest, NoPushEverPutsTheBodyIntoTheWall) {
  // From 0.5 off the wall, pushes far longer than the gap, straight and slanted, one after another.
  const float limit = 1.0f - 0.4f; // the wall's face less the capsule's radius
  for (const Vec3& push : {Vec3(0, 0, 3), Vec3(2, 0, 2), Vec3(0, 0, 40), Vec3(-1, 0, 8)}) {
    SCOPED_TRACE(push.z);
    zombie->KnockBack(push, 0.1f);
    // Checked after each frame, since a body that entered the wall and was moved out again would
    // look right at the end. The push of 40 in 0.1 s asks for 400 units per second, so it also
    // shows that fast movement cannot skip past the wall.
    for (int frame = 0; frame < 20; ++frame) {
      StepFrames(1);
      EXPECT_LE(Feet().z, limit + 1e-3f) << "frame " << frame;
    }
  }
  // Without this lower bound, a body that never moved would pass the loop above.
  EXPECT_GT(Feet().z, limit - 0.05f) << "it was pushed up to the wall";
}

TEST_F(KnockBackTest, TheDeadAreNotPushed) {
  zombie->CharacterHealth()->Kill();
  // Read after the kill, so only movement caused by the push counts.
  const Vec3 start = Feet();
  zombie->KnockBack(Vec3(-1, 0, 0), 0.1f);
  StepSeconds(0.2f);
  EXPECT_FALSE(zombie->KnockedBack());
  EXPECT_NEAR(glm::distance(start, Feet()), 0, 1e-4f);
}
