/*
 * Checks the AI decisions one at a time: detecting a target in a radius, comparing the distance to
 * it, losing it, and timing a state. The fixture builds a seeker whose brain has a single state
 * that names the decision under test, and the tests call Decide() themselves and read the answer,
 * and often the target left on the brain. That target is the state the decisions share: detection
 * sets it, the distance and loss decisions read it, and a lost one is cleared. The detection tests
 * let a frame or more run after placing or moving objects and before asking again.
 */
#include "engine/physics/PhysicsWorld.h"
#include "framework/ai/Brain.h"
#include "framework/ai/DetectTargetInRadius.h"
#include "framework/ai/DistanceToTarget.h"
#include "framework/ai/TargetLost.h"
#include "framework/ai/TimeInState.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "support/TestWorld.h"

#include <cmath>
#include <string>

using namespace engine;
using namespace framework;

namespace {
// A brain with one state that holds the decision under test, on an AI character at the origin.
class DecisionTest : public TestWorld {
protected:
  // The label "D" ties the decision component to the state's transition. The extra fields are
  // pasted straight after that label, so a non-empty string has to begin with a comma. Also sets
  // brain, which the tests use only after this call.
  template <class D> D& Make(const std::string& type, const std::string& fields = "") {
    SceneObject* o = Build(R"({"name": "Seeker", "layer": "Enemies", "components": [
        {"type": "Character", "CharacterType": 1},
        {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "Brain", "States": [{"Name": "Only", "Transitions": [{"Decision": "D"}]}]},
        {"type": ")" + type +
                           R"(", "Label": "D")" + fields + "}]}");
    brain = o->Get<Brain>();
    StepFrames(1);
    return *o->Get<D>();
  }
  // The capsule is centred 0.9 up with a height of 1.8, so the given position is at its feet, as
  // for the seeker.
  SceneObject& Thing(const std::string& name, const Vec3& at, const char* layer) {
    return *Build(R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "position": )" +
                  nlohmann::json(at).dump() + R"(, "components": [
        {"type": "Collider", "shape": "capsule", "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}]})");
  }
  void Wall(const Vec3& at, const Vec3& size) {
    Build(R"({"name": "Wall", "layer": "Obstacles", "position": )" + nlohmann::json(at).dump() +
          R"(, "components": [{"type": "Collider", "shape": "box", "size": )" + nlohmann::json(size).dump() + "}]}");
  }
  Brain* brain = nullptr;
};
} // namespace

TEST_F(DecisionTest, DetectionTakesTheNearestVisibleObjectOfTheTargetLayers) {
  auto& d = Make<DetectTargetInRadius>("DetectTargetInRadius", R"(, "Radius": 10)");
  Thing("Crate", Vec3(1, 0, 0), "Default");   // wrong layer
  Thing("Far", Vec3(0, 0, 9), "Player");      // in range, seen
  Thing("Hidden", Vec3(-3, 0, 0), "Player");  // nearer, behind a wall
  Thing("Outside", Vec3(11, 0, 0), "Player"); // beyond the radius
  // The wall stands halfway between the seeker at the origin and Hidden at x = -3, and leaves the
  // line to Far along z open.
  Wall(Vec3(-1.5f, 1, 0), Vec3(0.5f, 3, 3));
  StepFrames(1);
  EXPECT_TRUE(d.Decide());
  ASSERT_NE(brain->Target(), nullptr);
  EXPECT_EQ(brain->Target()->Name(), "Far");

  // Without the wall check Hidden at distance 3 beats Far at 9. No time passes since the last
  // answer, so the state is entered again first.
  d.ObstacleDetection = false;
  d.OnEnterState();
  EXPECT_TRUE(d.Decide());
  EXPECT_EQ(brain->Target()->Name(), "Hidden");
}

TEST_F(DecisionTest, DetectionFindsNothingOutsideItsRadiusAndKeepsItsAnswerBetweenChecks) {
  auto& d = Make<DetectTargetInRadius>("DetectTargetInRadius", R"(, "Radius": 5, "TargetCheckFrequency": 1)");
  SceneObject& prey = Thing("Prey", Vec3(0, 0, 8), "Player");
  StepFrames(1);
  EXPECT_FALSE(d.Decide());
  EXPECT_EQ(brain->Target(), nullptr);
  prey.GetTransform().SetPosition(Vec3(0, 0, 3));
  StepFrames(1);
  EXPECT_FALSE(d.Decide()); // the cached answer until a second has passed
  StepSeconds(1.0f);
  EXPECT_TRUE(d.Decide());
  // The new radius counts from the next check, hence the wait of more than the one second between
  // checks. 150 is then well inside 200.
  d.Radius = 200; // how a pursuer is made
  prey.GetTransform().SetPosition(Vec3(0, 0, 150));
  StepSeconds(1.1f);
  EXPECT_TRUE(d.Decide());
}

TEST_F(DecisionTest, DistanceToTargetComparesOnTheGroundAndIsFalseWithoutTarget) {
  auto& d = Make<DistanceToTarget>("DistanceToTarget", R"(, "Distance": 2)");
  // A bare object without a collider is enough, and no frame has to run between moving it and
  // asking.
  SceneObject& prey = GetScene().Create("Prey");
  EXPECT_FALSE(d.Decide());
  brain->SetTarget(&prey);
  struct Case {
    Vec3 at;
    DistanceComparison mode;
    bool horizontal;
    bool expected;
  };
  const Case cases[] = {
      {{1.9f, 0, 0}, DistanceComparison::LowerThan, true, true},
      {{2.1f, 0, 0}, DistanceComparison::LowerThan, true, false},
      {{1, 5, 0}, DistanceComparison::LowerThan, true, true}, // height ignored
      {{1, 5, 0}, DistanceComparison::LowerThan, false, false},
      {{2.1f, 0, 0}, DistanceComparison::GreaterThan, true, true},
      {{0, 0, 1.9f}, DistanceComparison::GreaterThan, true, false},
  };
  // The point (1, 5, 0) is 1 away on the ground but about 5.1 away in space, so with a limit of 2
  // the Horizontal flag alone turns the answer round.
  for (const Case& c : cases) {
    prey.GetTransform().SetPosition(c.at);
    d.ComparisonMode = c.mode;
    d.Horizontal = c.horizontal;
    EXPECT_EQ(d.Decide(), c.expected) << c.at.x << "," << c.at.y << "," << c.at.z;
  }
}

TEST_F(DecisionTest, ATargetIsLostWhenMissingSwitchedOffOrDead) {
  auto& d = Make<TargetLost>("TargetLost");
  EXPECT_TRUE(d.Decide());
  // The prey stays switched on when it dies, so the Kill step below tests death itself and not an
  // inactive object.
  SceneObject* prey = Build(R"({"name": "Prey", "components": [
      {"type": "Character"}, {"type": "Health", "SwitchOffOnDeath": false}]})");
  brain->SetTarget(prey);
  EXPECT_FALSE(d.Decide());
  prey->SetActive(false);
  EXPECT_TRUE(d.Decide());
  EXPECT_EQ(brain->Target(), nullptr); // forgotten
  prey->SetActive(true);
  brain->SetTarget(prey);
  prey->Get<Health>()->Kill();
  EXPECT_TRUE(d.Decide());
  brain->SetTarget(prey);
  // From the next frame on prey must not be used; the decision has to answer from what the brain
  // still holds.
  Destroy(prey);
  StepFrames(1);
  EXPECT_TRUE(d.Decide());
}

TEST_F(DecisionTest, TimeInStateCountsFromEachEntry) {
  // Equal ends leave nothing to chance: the time drawn is 1 second exactly.
  auto& d = Make<TimeInState>("TimeInState", R"(, "AfterTimeMin": 1, "AfterTimeMax": 1)");
  StepSeconds(0.9f);
  EXPECT_FALSE(d.Decide());
  StepSeconds(0.2f);
  EXPECT_TRUE(d.Decide());
  // Going to the state the brain is already in still counts as an entry and starts the time again.
  brain->TransitionToState("Only");
  EXPECT_FALSE(d.Decide());
  // A range draws a time inside it at every entry.
  d.AfterTimeMin = 2;
  // The new range takes effect with the entry that follows. The checks at 1.9 s and 3.1 s lie on
  // either side of it, so they hold whatever time is drawn.
  d.AfterTimeMax = 3;
  brain->TransitionToState("Only");
  StepSeconds(1.9f);
  EXPECT_FALSE(d.Decide());
  StepSeconds(1.2f);
  EXPECT_TRUE(d.Decide());
}

// More in range than a small query buffer holds, the nearest joining last: it is the one found.
TEST_F(DecisionTest, DetectionInACrowdFindsTheNearestWhicheverOrderTheyJoinedIn) {
  auto& d = Make<DetectTargetInRadius>("DetectTargetInRadius", R"(, "Radius": 10)");
  for (int i = 0; i < 20; ++i) {
    // Each step turns by about 137.5 degrees, which scatters the twenty objects round a circle of
    // radius 6. Nearest, at about 2.2, is clearly closer than the whole crowd.
    const float a = static_cast<float>(i) * 2.39996f;
    Thing("Crowd", Vec3(6 * std::cos(a), 0, 6 * std::sin(a)), "Player");
  }
  Thing("Nearest", Vec3(2, 0, 1), "Player");
  StepFrames(1);
  EXPECT_TRUE(d.Decide());
  ASSERT_NE(brain->Target(), nullptr);
  EXPECT_EQ(brain->Target()->Name(), "Nearest");
}
