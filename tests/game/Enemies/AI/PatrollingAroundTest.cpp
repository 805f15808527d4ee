/*
 * Steps a walker through patrol cycles of pause, walk and arrival, and checks the timing, the
 * target marker and the clean-up when the state is left. The brain drives the patrol action, which
 * places a marker object around a centre point and sends the path follower to it after the pause.
 * The fixture keeps pointers to the brain, follower and move ability of the walker built last, and
 * the tests read those between steps. A last test checks the decision that tells whether the
 * player is in the camp.
 */
#include "game/Enemies/AI/PatrollingAround.h"

#include "../EnemyTestWorld.h"
#include "engine/core/Rng.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/ai/Brain.h"
#include "framework/character/MoveAbility.h"
#include "framework/loot/Scatter.h"
#include "framework/nav/PathFollower.h"
#include "game/Enemies/AI/PlayerInTheCampDecision.h"
#include "game/Managers/GameplayManager.h"

#include <string>

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A walker whose brain patrols (state "Patrol") until told to "Stand".
class PatrollingAroundTest : public EnemyTestWorld {
protected:
  // patrolFields holds JSON members without the outer braces, such as "WaitRandomTime": [2, 2].
  // They are written over the component at index 3, so PatrollingAround must stay fourth in the
  // list.
  PatrollingAround& Walker(const Vec3& at, const std::string& patrolFields) {
    nlohmann::json node = nlohmann::json::parse(R"({"template": "test/Walker", "components": [
        {"type": "MoveAbility", "WalkSpeed": 4},
        {"type": "PathFollower"},
        {"type": "Brain", "States": [{"Name": "Patrol", "Actions": ["Patrol"]}, {"Name": "Stand"}]},
        {"type": "PatrollingAround", "Label": "Patrol", "PatrollingSpeed": 2,
         "PatrollingAroundArea": {"Shape": "Circle", "MinimumRadius": 3, "MaximumRadius": 5}}]})");
    node["position"] = at;
    const nlohmann::json fields = nlohmann::json::parse("{" + patrolFields + "}");
    for (auto& [k, v] : fields.items()) node["components"][3][k] = v;
    SceneObject* o = Build(node);
    brain = o->Get<Brain>();
    follower = o->Get<PathFollower>();
    move = o->Get<MoveAbility>();
    return *o->Get<PatrollingAround>();
  }
  Vec3 Feet() const { return brain->GetTransform().Position(); }
  Brain* brain = nullptr;
  PathFollower* follower = nullptr;
  MoveAbility* move = nullptr;
};
} // namespace

TEST_F(PatrollingAroundTest, EachWalkStartsAfterExactlyTheDrawnPause) {
  // Equal bounds fix the random pause at two seconds, so the test can look just before its end, at
  // 1.95, and just after it, at 2.05.
  PatrollingAround& p = Walker(Vec3(0), R"("WaitRandomTime": [2, 2])");
  StepFrames(1);
  ASSERT_NE(p.Target(), nullptr);
  EXPECT_EQ(p.Target()->Name(), "Patrolling Target");
  // The marker is a sibling of the walker; as a child it would move along with it and never be
  // reached.
  EXPECT_EQ(p.Target()->Parent(), brain->Object().Parent());
  // The patrolling speed of 2 has replaced the walk speed of 4.
  EXPECT_FLOAT_EQ(move->MovementSpeed, 2);
  // Each pause begins when the walk ends; the first one at once, since there is no walk yet.
  for (int walk = 0; walk < 2; ++walk) {
    ASSERT_TRUE(p.Waiting()) << walk;
    const Vec3 standing = Feet();
    StepSeconds(1.95f);
    EXPECT_TRUE(p.Waiting()) << walk;
    EXPECT_FALSE(follower->HasDestination()) << walk;
    EXPECT_LT(math::Distance(Feet(), standing), 0.05f) << walk;
    StepSeconds(0.1f);
    EXPECT_FALSE(p.Waiting()) << walk;
    EXPECT_TRUE(follower->HasDestination()) << walk;
    const Vec3 before = Feet();
    // Read while the walk is under way, because arrival moves the marker to the next point at
    // once.
    const Vec3 goal = p.Target()->GetTransform().Position();
    StepSeconds(0.5f);
    EXPECT_GT(math::Distance(Feet(), before), 0.5f) << walk; // walking at the patrol speed
    // Ends on arrival, when the next pause starts. The cap of 600 frames keeps a stuck walker from
    // hanging the test.
    for (int i = 0; i < 600 && !p.Waiting(); ++i) StepFrames(1);
    EXPECT_LT(math::Distance(Feet(), goal), 0.6f) << walk; // arrived; the marker has moved on already
    // The ring runs from 3 to 5 around the centre; 0.6 of slack on each side gives 2.4 and 5.6.
    const float fromCentre = math::Distance(goal, p.PointAround());
    EXPECT_GT(fromCentre, 2.4f);
    EXPECT_LT(fromCentre, 5.6f);
  }
}

TEST_F(PatrollingAroundTest, WithEveryCandidateBlockedTheFifteenthIsUsed) {
  // Lets the walker stand inside the box without colliding with it. Candidates lie at most 5 from
  // the centre, well within the box, so all of them count as blocked.
  PhysicsWorld::Get()->IgnoreLayerCollision(Layers::NameToLayer("Enemies"), Layers::NameToLayer("Water"));
  Box(Vec3(10, 0, 10), Vec3(30, 4, 30), "Water");
  PatrollingAround& p = Walker(Vec3(10, 0, 10), R"("WaitRandomTime": [1, 1], "AvoidObstacles": true,
      "AvoidObstaclesLayerMask": ["Water"], "AvoidRadius": 0.5)");
  // The same seed is set again before the replay below, so both sides draw the same points.
  // Nothing else may draw from this generator in between.
  Rng::Main().Seed(99);
  StepFrames(1);
  // Entering the state placed the marker (15 draws); the first update, with no walk yet, moved
  // it on (15 more) and started the pause.
  Rng::Main().Seed(99);
  Vec3 expected;
  // Each draw overwrites the one before, which leaves the thirtieth: the last candidate of the
  // second placement.
  for (int i = 0; i < 30; ++i) expected = Scatter::Point(Vec3(10, 0, 10), p.PatrollingAroundArea);
  ASSERT_NE(p.Target(), nullptr);
  const Vec3 got = p.Target()->GetTransform().Position();
  EXPECT_NEAR(got.x, expected.x, 1e-4f);
  EXPECT_NEAR(got.z, expected.z, 1e-4f);
  EXPECT_TRUE(p.Waiting());
}

TEST_F(PatrollingAroundTest, LeavingDuringAPauseLeavesTheEnemyStandingWithItsSpeedReset) {
  PatrollingAround& p = Walker(Vec3(0), R"("WaitRandomTime": [3, 3])");
  StepSeconds(1);
  ASSERT_TRUE(p.Waiting());
  // Held here because Target() gives null once the state is left, while the object itself must
  // live on.
  Ref<SceneObject> marker = p.Target();
  brain->TransitionToState("Stand");
  // With the second already spent this passes the end of the three-second pause, when a walk would
  // have started.
  StepSeconds(3);
  EXPECT_FALSE(follower->HasDestination()); // the pause ended without sending it off
  EXPECT_EQ(move->Movement(), Vec3(0));
  EXPECT_FLOAT_EQ(move->MovementSpeed, move->WalkSpeed);
  ASSERT_TRUE(marker);
  EXPECT_FALSE(marker->ActiveSelf()); // off with the state
  EXPECT_EQ(p.Target(), nullptr);
  // The next patrol centres on where the enemy stands now and switches the same marker on.
  brain->Object().GetTransform().SetPosition(Vec3(8, 0, 0));
  brain->TransitionToState("Patrol");
  EXPECT_EQ(p.Target(), marker.Get());
  EXPECT_TRUE(marker->ActiveSelf());
  EXPECT_EQ(p.PointAround(), Vec3(8, 0, 0));
}

TEST_F(PatrollingAroundTest, TheCampDecisionFollowsThePlayerAtEveryDecision) {
  SceneObject* o = Build(R"({"name": "Judge", "components": [{"type": "PlayerInTheCampDecision"}]})");
  PlayerInTheCampDecision& d = *o->Get<PlayerInTheCampDecision>();
  // Covers both changes and a repeated answer. The same decision object is asked each time, so a
  // remembered answer would show.
  for (bool inCamp : {false, true, true, false}) {
    playerInCamp = inCamp;
    EXPECT_EQ(d.Decide(), inCamp);
  }
  // Without a stand-in the gameplay manager answers.
  GameplayQueries::SetInCampSourceForTests(nullptr);
  GameplayManager& gm =
      *Build(R"({"name": "GameplayManager", "components": [{"type": "GameplayManager"}]})")->Get<GameplayManager>();
  EXPECT_FALSE(d.Decide());
  gm.PlayerEnterInCamp(1, nullptr);
  EXPECT_TRUE(d.Decide());
  gm.PlayerExitFromCamp();
  EXPECT_FALSE(d.Decide());
}
