/*
 * Drives path-following agents over navigation meshes built at run time from box colliders. The
 * fixture lays the ground and a wall, and further boxes have to be in place before BuildFromScene
 * is called, since the mesh comes from the scene as it stands then. Setting a destination plans a
 * path at once while the frame's budget lasts; stepping the world then moves the agents and works
 * off the plans still waiting. NextWaypointIndex tells the states apart: positive while walking, 0
 * with nothing to follow and -1 after arrival.
 */
#include "framework/nav/PathFollower.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MotionController.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "framework/nav/PathPlanQueue.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace engine;
using namespace framework;

namespace {
// A 40 x 40 ground with a wall along x = 0 from z = -8 to z = 8.
class PathFollowers : public TestWorld {
protected:
  // The ground box is 1 high and centred at y = -0.5, so its top lies at y = 0, the height at
  // which agents' feet and markers are placed.
  void SetUp() override {
    TestWorld::SetUp();
    Box("Ground", "Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box("Wall", "Obstacles", Vec3(0, 1, 0), Vec3(1, 2, 16));
  }
  void Box(const char* name, const char* layer, const Vec3& pos, const Vec3& size) {
    SceneObject& o = GetScene().Create(name);
    o.SetLayer(Layers::NameToLayer(layer));
    o.GetTransform().SetPosition(pos);
    o.Add<Collider>().SetSize(size);
  }
  // The object's position is at the feet: the controller's centre sits 0.9 above it, half of the
  // 1.8 height, so the body stands on the given point instead of sinking halfway into the ground.
  PathFollower& Agent(const Vec3& feet, const std::string& name = "Agent") {
    SceneObject& o = GetScene().Create(name);
    o.SetLayer(Layers::NameToLayer("Enemies"));
    o.GetTransform().SetPosition(feet);
    auto& mc = o.Add<MotionController>();
    mc.SetRadius(0.4f);
    mc.SetHeight(1.8f);
    mc.SetCenter(Vec3(0, 0.9f, 0));
    return o.Add<PathFollower>();
  }
  Transform& Marker(const Vec3& at) {
    SceneObject& o = GetScene().Create("Target");
    o.GetTransform().SetPosition(at);
    return o.GetTransform();
  }
  static Vec3 Feet(const PathFollower& f) { return f.GetTransform().Position(); }
};
} // namespace

TEST_F(PathFollowers, WalksAroundTheWallToTheDestinationAndReportsArrival) {
  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  PathFollower& agent = Agent(Vec3(-4, 0, 0));
  Transform& target = Marker(Vec3(4, 0, 1));
  EXPECT_EQ(agent.NextWaypointIndex(), 0);
  agent.SetDestination(&target);
  EXPECT_EQ(agent.NextWaypointIndex(), 1);
  ASSERT_EQ(agent.Path().Status(), PathStatus::Complete);
  bool throughWall = false;
  float furthestZ = 0;
  // Every step is looked at for up to 12 simulated seconds, because the final position alone would
  // not show whether the agent had cut through the wall.
  for (int i = 0; i < 60 * 12 && agent.NextWaypointIndex() > 0; ++i) {
    world->Step(1.0f / 60);
    const Vec3 p = Feet(agent);
    // The wall's footprint: it is 1 thick and 16 long, so it covers x from -0.5 to 0.5 and z from
    // -8 to 8. Going round it therefore means passing |z| = 8 at some point, which furthestZ
    // records.
    throughWall = throughWall || (std::abs(p.x) < 0.5f && std::abs(p.z) < 8);
    furthestZ = std::max(furthestZ, std::abs(p.z));
  }
  EXPECT_LE(agent.NextWaypointIndex(), 0);
  EXPECT_EQ(agent.NextWaypointIndex(), -1);
  EXPECT_LT(glm::distance(Feet(agent), target.Position()), agent.WaypointRadius + 0.05f);
  EXPECT_FALSE(throughWall);
  EXPECT_GT(furthestZ, 8);
  // Standing still once there.
  const Vec3 there = Feet(agent);
  StepSeconds(0.5f);
  EXPECT_LT(glm::distance(Feet(agent), there), 1e-3f);
  EXPECT_EQ(agent.GetTransform().Object().Get<MotionController>()->Movement(), Vec3(0));
}

TEST_F(PathFollowers, ReplansOnlyWhenTheDestinationMovesFarEnough) {
  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  PathFollower& agent = Agent(Vec3(-10, 0, 12));
  // The way is 20 units long, about 40 seconds at this speed, so the agent is nowhere near
  // arriving while the target is moved about.
  agent.Speed = 0.5f;
  Transform& target = Marker(Vec3(10, 0, 12));
  agent.SetDestination(&target);
  // The last corner shows which destination the current path was planned for, which is how a new
  // plan is told from a kept one.
  auto lastCorner = [&] { return agent.Path()[agent.Path().Count() - 1]; };
  EXPECT_NEAR(lastCorner().x, 10, 0.1f);
  target.SetPosition(Vec3(10, 0, 12.8f)); // less than ReplanDistance (1)
  StepFrames(2);
  EXPECT_NEAR(lastCorner().z, 12, 0.1f);
  target.SetPosition(Vec3(10, 0, 14)); // 2 from where it was planned to
  StepFrames(1);
  EXPECT_NEAR(lastCorner().z, 14, 0.1f);
  // The same transform again keeps the path; a point replaces it at once.
  agent.SetDestination(&target);
  EXPECT_NEAR(lastCorner().z, 14, 0.1f);
  agent.SetDestination(Vec3(-10, 0, 16));
  EXPECT_NEAR(lastCorner().x, -10, 0.1f);
}

TEST_F(PathFollowers, PlansAreSharedOutFairlyUnderTheBudget) {
  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  // Ten agents share three plans a frame: 3 are served as the destinations are set, then 3 more in
  // each step, giving 6, 9 and finally 10.
  PathFollower::SetPlansPerFrame(3);
  std::vector<PathFollower*> agents;
  for (int i = 0; i < 10; ++i) agents.push_back(&Agent(Vec3(-15 + i, 0, -15)));
  Transform& target = Marker(Vec3(10, 0, 10));
  for (auto* a : agents) a->SetDestination(&target);
  // One letter per agent in the order they asked: 'w' waits, 'p' is planned. Comparing the whole
  // string checks who was served as well as how many, so a later agent overtaking an earlier one
  // would fail.
  auto pending = [&] {
    std::string s;
    for (auto* a : agents) s += a->IsPlanPending() ? 'w' : 'p';
    return s;
  };
  // Three plan at once; the others wait in line, and every waiting one still reads as walking.
  EXPECT_EQ(pending(), "pppwwwwwww");
  for (auto* a : agents) EXPECT_GE(a->NextWaypointIndex(), 1);
  world->Step(1.0f / 60);
  EXPECT_EQ(pending(), "ppppppwwww");
  world->Step(1.0f / 60);
  EXPECT_EQ(pending(), "pppppppppw");
  world->Step(1.0f / 60);
  EXPECT_EQ(pending(), "pppppppppp");
  EXPECT_EQ(PathPlanQueue::Get()->Waiting(), 0);
  for (auto* a : agents) EXPECT_EQ(a->Path().Status(), PathStatus::Complete);
}

TEST_F(PathFollowers, GoneDestinationOrNoMeshStopsIt) {
  PathFollower& agent = Agent(Vec3(-4, 0, 0));
  Transform& target = Marker(Vec3(-4, 0, 6));
  agent.SetDestination(&target);
  // Without a mesh the agent keeps its destination but has no path, so it reads 0 and stands
  // still.
  EXPECT_EQ(agent.NextWaypointIndex(), 0);
  EXPECT_EQ(log->Count(LogLevel::Error, "'Agent' (PathFollower): there is no navigation mesh"), 1);
  StepSeconds(1.2f); // retried twice, said once
  EXPECT_EQ(log->Count(LogLevel::Error, "no navigation mesh"), 1);
  EXPECT_NEAR(Feet(agent).z, 0, 1e-3f);

  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  // The destination is not set again here: the agent's own retry finds the new mesh, and it is
  // already walking within 0.6 seconds.
  StepSeconds(0.6f);
  EXPECT_GE(agent.NextWaypointIndex(), 1);
  EXPECT_GT(Feet(agent).z, 0.5f);
  // Losing the target is not an arrival: the agent drops the destination and reads 0, not -1.
  Destroy(&target.Object());
  StepFrames(2);
  EXPECT_FALSE(agent.HasDestination());
  EXPECT_EQ(agent.NextWaypointIndex(), 0);
  const Vec3 stopped = Feet(agent);
  StepSeconds(0.5f);
  EXPECT_LT(glm::distance(Feet(agent), stopped), 1e-3f);
}

TEST_F(PathFollowers, UnreachableDestinationWalksAsFarAsItCan) {
  // A closed pen around (10, 0, 10).
  Box("PenN", "Obstacles", Vec3(10, 1, 12), Vec3(5, 2, 1));
  // The four walls overlap at the corners: the north and south ones span x from 7.5 to 12.5, the
  // east and west ones z from 7.5 to 12.5, so no gap is left to slip through.
  Box("PenS", "Obstacles", Vec3(10, 1, 8), Vec3(5, 2, 1));
  Box("PenE", "Obstacles", Vec3(12, 1, 10), Vec3(1, 2, 5));
  Box("PenW", "Obstacles", Vec3(8, 1, 10), Vec3(1, 2, 5));
  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  PathFollower& agent = Agent(Vec3(15, 0, 0));
  agent.SetDestination(Vec3(10, 0, 10));
  ASSERT_EQ(agent.Path().Status(), PathStatus::Partial);
  for (int i = 0; i < 60 * 8 && agent.NextWaypointIndex() > 0; ++i) world->Step(1.0f / 60);
  EXPECT_EQ(agent.NextWaypointIndex(), -1);
  // The pen's outer corner is about 3.54 from its centre (2.5 on each axis), and the agent's
  // radius adds 0.4, so 4.5 admits a stop anywhere right beside the pen.
  EXPECT_LT(glm::distance(Feet(agent), Vec3(10, 0, 10)), 4.5f);
}

TEST_F(PathFollowers, WithoutControllerItOnlySteers) {
  ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
  // With DrivesController off, a missing MotionController is no error. The MaxCorners value of 1
  // is reported once, yet the follower still plans and steers.
  auto* f = TestWorld::Build(nlohmann::json::parse(R"({"name": "Steerer", "position": [-4, 0, -12],
      "components": [{"type": "PathFollower", "DrivesController": false, "MaxCorners": 1}]})"))
                ->Get<PathFollower>();
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'MaxCorners'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "no MotionController"), 0);
  f->SetDestination(Vec3(4, 0, -12));
  world->Step(1.0f / 60);
  // At z = -12 the line runs past the wall's end at z = -8, so the way is straight along +x.
  EXPECT_NEAR(f->DesiredDirection().x, 1, 1e-3f);
  EXPECT_EQ(f->NextWaypointIndex(), 1);
}
