/*
 * Checks that a path follower can steer a character while the movement ability sets the pace.
 * DrivesController is off, so the follower's direction has to go through MoveAbility to reach the
 * controller. Tests set a destination, step time and compare positions.
 */
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Layers.h"
#include "framework/character/Character.h"
#include "framework/character/MoveAbility.h"
#include "framework/health/Health.h"
#include "framework/nav/PathFollower.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

namespace {
// An AI character whose path follower only steers: the movement ability walks it at its own speed.
class MoveAlongPathTest : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    SceneObject& g = GetScene().Create("Ground");
    g.SetLayer(Layers::NameToLayer("Ground"));
    g.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
    g.Add<Collider>().SetSize(Vec3(40, 1, 40));
    // The ground must be in the scene first, as the mesh is built from it. If the build fails,
    // SetUp ends here with both pointers still null, and googletest skips the test body.
    ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
    SceneObject* o = Build(R"({"name": "Walker", "layer": "Enemies", "position": [-6, 0, 0], "components": [
        {"type": "Character", "CharacterType": 1},
        {"type": "MotionController", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Health", "SwitchOffOnDeath": false},
        {"type": "MoveAbility", "WalkSpeed": 2},
        {"type": "PathFollower", "Speed": 9, "DrivesController": false}]})");
    walker = o->Get<Character>();
    follower = o->Get<PathFollower>();
    StepFrames(1);
  }
  Vec3 Feet() const { return walker->GetTransform().Position(); }
  Character* walker = nullptr;
  PathFollower* follower = nullptr;
};
} // namespace

TEST_F(MoveAlongPathTest, TheFollowersDirectionIsWalkedAtTheMovementAbilitysSpeed) {
  follower->SetDestination(Vec3(6, 0, 0));
  StepSeconds(2.0f);
  // At the follower's own speed the whole 12 units would already be behind it.
  EXPECT_NEAR(Feet().x, -6 + 2 * 2.0f, 0.3f); // 2 units/s, not the follower's 9
  // The 8 units left take 4 s at this pace, so there is time to arrive and come to rest.
  StepSeconds(5.0f);
  EXPECT_LT(glm::distance(Feet(), Vec3(6, 0, 0)), follower->WaypointRadius + 0.1f);
  EXPECT_NEAR(glm::length(walker->Controller()->Movement()), 0, 1e-5);
}

TEST_F(MoveAlongPathTest, ADeadCharacterStopsFollowingItsPath) {
  follower->SetDestination(Vec3(6, 0, 0));
  StepSeconds(1.0f);
  walker->CharacterHealth()->Kill();
  // The walk takes about 6 s and only one has passed, so arriving cannot be the reason for
  // standing still.
  Vec3 at = Feet();
  StepSeconds(1.0f);
  EXPECT_LT(glm::distance(Feet(), at), 0.05f);
}
