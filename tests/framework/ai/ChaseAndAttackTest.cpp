/*
 * Lets a fully equipped enemy hunt a prey over a navigation mesh, from noticing it to clawing it,
 * with real movement, path finding and damage. SetUp lays out the ground and the wall, builds the
 * mesh from them and then adds the prey; Chaser creates the hunter, whose brain moves between
 * Wait, Chase and Attack. The tests step frames and judge the outcome by state, position and
 * health.
 */
#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Layers.h"
#include "framework/ai/Brain.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/nav/PathFollower.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>

using namespace engine;
using namespace framework;

namespace {
// A 40 x 40 ground with a wall along x = 0 from z = -8 to z = 8; the prey stands east of it.
class ChaseAndAttack : public TestWorld {
protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The box is 1 high and centred at -0.5, so its top lies at y = 0, the height at which the
    // characters are placed.
    Box("Ground", "Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box("Wall", "Obstacles", Vec3(0, 1, 0), Vec3(1, 2, 16));
    // The mesh is built from what the scene holds at this moment, so ground and wall must exist
    // before it. The prey comes later and cannot become part of it.
    ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
    prey = Build(R"({"name": "Prey", "layer": "Player", "position": [4, 0, 1], "components": [
        {"type": "Character"}, {"type": "MotionController"},
        {"type": "Health", "InitialHealth": 100, "MaximumHealth": 100, "SwitchOffOnDeath": false}]})");
  }
  void Box(const char* name, const char* layer, const Vec3& pos, const Vec3& size) {
    SceneObject& o = GetScene().Create(name);
    o.SetLayer(Layers::NameToLayer(layer));
    o.GetTransform().SetPosition(pos);
    o.Add<Collider>().SetSize(size);
  }
  // Waits until it notices the prey, chases it and claws it once in reach.
  Brain& Chaser(const Vec3& at, const std::string& name = "Chaser") {
    // Reach triggers at 1.6 and the chase may close in to 1, so the attack starts before the
    // movement would stop. Notice ignores obstacles because the wall stands between hunter and
    // prey in the first test. Lost comes before Reach in both states, so a vanished prey ends the
    // hunt whatever its distance.
    SceneObject* o = Build(R"({"name": ")" + name + R"(", "layer": "Enemies", "position": )" +
                           nlohmann::json(at).dump() + R"(, "components": [
        {"type": "Character", "CharacterType": 1},
        {"type": "MotionController"},
        {"type": "Health", "InitialHealth": 20, "MaximumHealth": 20},
        {"type": "MoveAbility", "WalkSpeed": 4},
        {"type": "FacingAbility", "RotationSpeed": 0},
        {"type": "WeaponHandler", "InitialWeapon": "enemies/ZombieClaws"},
        {"type": "PathFollower", "ReplanDistance": 1},
        {"type": "Brain", "States": [
          {"Name": "Wait", "Actions": ["Idle"], "Transitions": [{"Decision": "Notice", "TrueState": "Chase"}]},
          {"Name": "Chase", "Actions": ["Chase"], "Transitions": [
            {"Decision": "Lost", "TrueState": "Wait"}, {"Decision": "Reach", "TrueState": "Attack"}]},
          {"Name": "Attack", "Actions": ["Claw"], "Transitions": [
            {"Decision": "Lost", "TrueState": "Wait"}, {"Decision": "Reach", "FalseState": "Chase"}]}]},
        {"type": "IdleAction", "Label": "Idle"},
        {"type": "MoveTowardsTarget", "Label": "Chase", "MinimumDistance": 1},
        {"type": "MeleeAttack", "Label": "Claw"},
        {"type": "DetectTargetInRadius", "Label": "Notice", "Radius": 30, "ObstacleDetection": false},
        {"type": "TargetLost", "Label": "Lost"},
        {"type": "DistanceToTarget", "Label": "Reach", "Distance": 1.6}]})");
    return *o->Get<Brain>();
  }
  SceneObject* prey = nullptr;
};
} // namespace

TEST_F(ChaseAndAttack, ChasesAroundTheWallAndClawsThePreyInReach) {
  Brain& brain = Chaser(Vec3(-4, 0, 0));
  bool throughWall = false;
  // Allows up to 12 seconds at 60 frames each, and ends as soon as the attack begins.
  for (int i = 0; i < 60 * 12 && brain.CurrentStateName() != "Attack"; ++i) {
    StepFrames(1);
    const Vec3 p = brain.GetTransform().Position();
    // Sampled in every frame and kept once true, since the final position alone could not tell a
    // path through the wall from one around it. The limits are half the wall's thickness and half
    // its length.
    throughWall = throughWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 8);
  }
  ASSERT_EQ(brain.CurrentStateName(), "Attack");
  EXPECT_EQ(brain.Target(), prey);
  EXPECT_FALSE(throughWall);
  EXPECT_LT(math::Distance(brain.GetTransform().Position(), prey->GetTransform().Position()), 1.6f);
  StepSeconds(2.5f);
  Health& h = *prey->Get<Health>();
  EXPECT_LE(h.CurrentHealth(), 100 - 16); // two swings of 8 or more
  // The damage is credited to the hunter itself, not to the weapon it carries.
  EXPECT_EQ(h.LastInstigator(), &brain.Object());
  // The attacker stands while it swings.
  EXPECT_EQ(brain.Owner()->Controller()->Movement(), Vec3(0));
}

TEST_F(ChaseAndAttack, AFleeingPreyIsChasedAgainAndADeadOneEndsTheHunt) {
  // Starts 2 units from the prey on its own side of the wall, so the attack begins soon.
  Brain& brain = Chaser(Vec3(6, 0, 1));
  StepSeconds(2);
  ASSERT_EQ(brain.CurrentStateName(), "Attack");
  // The new place is about 11 units away: out of reach, but no reason to count the prey as lost,
  // so Attack falls back to Chase and not to Wait.
  prey->GetTransform().SetPosition(Vec3(12, 0, 10));
  StepFrames(2);
  EXPECT_EQ(brain.CurrentStateName(), "Chase");
  // The prey has SwitchOffOnDeath false and stays active in the scene, so it is its death that
  // ends the hunt.
  prey->Get<Health>()->Kill();
  StepFrames(2);
  EXPECT_EQ(brain.CurrentStateName(), "Wait");
  EXPECT_EQ(brain.Target(), nullptr);
  // Leaving the chase has to clear the path as well, or the follower would keep a goal for a
  // target the brain has forgotten.
  EXPECT_FALSE(brain.Owner()->Object().Get<PathFollower>()->HasDestination());
}
