#include "engine/nav/NavCrowd.h"

#include "engine/nav/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFixture.h"

#include <DetourNavMeshQuery.h>
#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60;
constexpr float kRadius = 0.4f;

struct Box {
  Vec3 centre;
  Vec3 size;
};

// A 60 x 60 ground with a grid of props, a long wall, and a walled-in yard nobody can reach.
class Crowds : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Solid("Ground", "Ground", {Vec3(0, -0.5f, 0), Vec3(60, 1, 60)});
    // Five columns by four rows without the one at the origin make 19 props; the rows stop at z =
    // 10, which leaves the yard its space.
    for (int x = -20; x <= 20; x += 10)
      for (int z = -20; z <= 10; z += 10)
        if (x != 0 || z != 0) props.push_back({Vec3(x, 1, z), Vec3(3, 2, 3)});
    props.push_back({Vec3(-5, 1, 5), Vec3(14, 2, 1)});
    // The yard: 8 x 8 inside, walls all round.
    props.push_back({Vec3(18, 1, 21), Vec3(10, 2, 1)});
    props.push_back({Vec3(18, 1, 29), Vec3(10, 2, 1)});
    // The side walls run from z = 20.5 to 29.5, level with the outer faces of the other two, so
    // the corners have no gaps.
    props.push_back({Vec3(13.5f, 1, 25), Vec3(1, 2, 9)});
    props.push_back({Vec3(22.5f, 1, 25), Vec3(1, 2, 9)});
    for (const Box& b : props) Solid("Prop", "Obstacles", b);
    ASSERT_TRUE(NavMesh::BuildFromScene(NavMeshSettings{}));
    mesh = NavMesh::Current();
    crowd = NavCrowd::Find();
    ASSERT_NE(crowd, nullptr);
  }
  void Solid(const char* name, const char* layer, const Box& b) {
    SceneObject& o = Object(name, b.centre, layer);
    BoxCollider(o, b.size);
  }
  MotionController& Walker(const Vec3& feet, bool agent, const char* layer = "Enemies") {
    SceneObject& o = Object(agent ? "Agent" : "Player", feet, layer);
    auto& mc = o.Add<MotionController>();
    mc.SetRadius(kRadius);
    mc.SetHeight(1.8f);
    // Half the height of 1.8, so the object's position is at the feet; the tests read positions as
    // feet.
    mc.SetCenter(Vec3(0, 0.9f, 0));
    mc.SetNavAgent(agent);
    return mc;
  }
  // How far the agent's disc reaches into a prop (negative: clear of it).
  float Intrusion(const Vec3& feet) const {
    float worst = -1e9f;
    for (const Box& b : props) {
      // The distance along an axis is zero while the feet are within the prop's extent. Feet 1.7
      // from the centre of a 3 wide prop are 0.2 outside it, so the disc of radius 0.4 reaches 0.2
      // in. Inside a prop the result stays at 0.4, however deep the feet are.
      const float dx = std::max(std::abs(feet.x - b.centre.x) - b.size.x / 2, 0.0f);
      const float dz = std::max(std::abs(feet.z - b.centre.z) - b.size.z / 2, 0.0f);
      worst = std::max(worst, kRadius - std::sqrt(dx * dx + dz * dz));
    }
    return worst;
  }
  bool OnMesh(const Vec3& feet) const {
    Vec3 nearest;
    // Height gets more slack than the horizontal offset, because a mesh cut from voxels need not
    // lie exactly on the ground.
    return mesh->NearestPoint(feet, 0.5f, nearest) &&
           glm::length(Vec3(nearest.x - feet.x, 0, nearest.z - feet.z)) < 0.05f && std::abs(nearest.y - feet.y) < 0.25f;
  }
  // Every agent walks at `speed` by the field toward the player, stopping `stopAt` short of it.
  void Chase(std::vector<MotionController*>& agents, SceneObject& player, float speed, float stopAt) {
    const Vec3 goal = player.GetTransform().Position();
    for (MotionController* a : agents) {
      const Vec3 feet = a->GetTransform().Position();
      Vec3 dir(0);
      const bool far = glm::length(Vec3(goal.x - feet.x, 0, goal.z - feet.z)) > stopAt;
      // An agent that is close enough, or that the field has no direction for, is told to stand
      // still, so it does not keep its last movement.
      if (far && crowd->FieldDirection(player, feet, a->SurfacePolygon(), kRadius, dir)) {
        a->SetMovement(dir * speed);
      } else {
        a->SetMovement(Vec3(0));
      }
    }
  }
  std::vector<MotionController*> Ring(int count, float inner, float outer) {
    std::vector<MotionController*> agents;
    for (int i = 0; i < count; ++i) {
      const float a = static_cast<float>(i) * 2.39996f;
      // The radius grows evenly with the index while the angle keeps turning, which spreads the
      // places in a spiral: number 80 of 160 between 4 and 26 stands 15 out.
      const float r = inner + (outer - inner) * static_cast<float>(i) / static_cast<float>(count);
      Vec3 feet(r * std::cos(a), 0, r * std::sin(a));
      // Places less than 0.1 clear of a prop or off the mesh are dropped, so the result can be
      // shorter than count and callers must check its size.
      if (Intrusion(feet) > -0.1f || !OnMesh(feet)) continue;
      agents.push_back(&Walker(feet, true));
    }
    return agents;
  }
  std::vector<Box> props;
  NavMesh* mesh = nullptr;
  NavCrowd* crowd = nullptr;
};

// Walks from `from` by the field's directions in short moves over the mesh; returns the polygon
// it ends on.
uint64_t WalkField(const NavMesh& mesh, const NavFlowField& field, const Vec3& goal, Vec3 at, uint64_t poly) {
  // The step limit ends the walk if the directions go round in circles; the polygon returned is
  // then not the goal's and the caller's check fails.
  for (int step = 0; step < 3000 && poly != field.GoalPolygon(); ++step) {
    Vec3 dir;
    // Zero is no valid polygon, so a failed walk can never pass for an arrival.
    if (!field.Direction(at, poly, goal, kRadius, dir)) return 0;
    const Vec3 to = at + dir * 0.25f;
    dtPolyRef visited[16];
    int count = 0;
    Vec3 result;
    // Detour slides the move along the mesh edges and lists the polygons it passes; the last of
    // them holds the end point and is where the next step starts.
    if (dtStatusFailed(mesh.DetourQuery()->moveAlongSurface(poly, &at.x, &to.x, mesh.DetourFilter(), &result.x, visited,
                                                            &count, 16)) ||
        count == 0)
      return 0;
    at = result;
    poly = visited[count - 1];
  }
  return poly;
}
} // namespace

TEST_F(Crowds, FlowFieldLeadsEveryReachablePolygonToTheGoalAndNoOtherOne) {
  const Vec3 goal(6, 0, -14);
  NavFlowField field;
  ASSERT_TRUE(field.BuildNow(*mesh, goal));
  int reachable = 0, unreachable = 0;
  NavPath path(512);
  for (int i = 0; i < field.PolygonCount(); ++i) {
    const uint64_t poly = field.PolygonAt(i);
    const Vec3 centre = field.Centre(i);
    // Path search acts as the independent judge of which polygons can reach the goal.
    const bool reaches = mesh->FindPath(centre, goal, path) == PathStatus::Complete;
    if (!reaches) {
      ++unreachable;
      EXPECT_EQ(field.Next(poly), 0u) << "polygon " << i << " is cut off from the goal";
      continue;
    }
    ++reachable;
    // Field steps only get closer and end on the goal's polygon.
    uint64_t p = poly;
    int steps = 0;
    // A route without loops cannot have more steps than there are polygons, so this bound turns a
    // cycle into a failure instead of a hang.
    while (p != field.GoalPolygon() && p != 0 && steps++ < field.PolygonCount()) {
      const uint64_t next = field.Next(p);
      ASSERT_NE(next, 0u) << "polygon " << i << " reaches the goal by path but not by field";
      EXPECT_LT(field.Distance(next), field.Distance(p));
      p = next;
    }
    EXPECT_EQ(p, field.GoalPolygon());
    // And walking by its directions gets there too.
    EXPECT_EQ(WalkField(*mesh, field, goal, centre, poly), field.GoalPolygon()) << "from polygon " << i;
  }
  // Without these two counts the test would also pass on a mesh that is nearly empty or has no
  // cut-off part.
  EXPECT_GT(reachable, 100);
  EXPECT_GT(unreachable, 0) << "the walled yard should be out of reach";
}

TEST_F(Crowds, FlowFieldBuiltOverManyFramesIsTheFieldBuiltAtOnce) {
  const Vec3 goal(-18, 0, 18);
  NavFlowField atOnce, spread;
  ASSERT_TRUE(atOnce.BuildNow(*mesh, goal));
  ASSERT_TRUE(spread.Start(*mesh, goal));
  // Starts at 1 because the Advance call that finishes the field ends the loop without being
  // counted.
  int frames = 1;
  while (!spread.Advance(16)) ++frames;
  EXPECT_GT(frames, 3);
  ASSERT_EQ(spread.PolygonCount(), atOnce.PolygonCount());
  // Both fields are asked about the same polygon id, so the two need not number their polygons
  // alike.
  for (int i = 0; i < atOnce.PolygonCount(); ++i)
    EXPECT_EQ(spread.Next(atOnce.PolygonAt(i)), atOnce.Next(atOnce.PolygonAt(i)));
  // The finished field answers for its old goal until a rebuild toward a new one is done.
  const uint64_t oldGoal = spread.GoalPolygon();
  ASSERT_TRUE(spread.Start(*mesh, Vec3(18, 0, -18)));
  // One slice is too little to finish, as the first build took more than three, so the old field
  // must still be the one that answers.
  spread.Advance(16);
  EXPECT_EQ(spread.GoalPolygon(), oldGoal);
  while (!spread.Advance(16)) {}
  EXPECT_NE(spread.GoalPolygon(), oldGoal);
}

TEST_F(Crowds, DenseChaseNeverEndsInPropsOrOffTheMeshAndSettlesApart) {
  SceneObject& player = Walker(Vec3(0, 0, -8), false, "Player").Object();
  auto& playerMc = *player.Get<MotionController>();
  crowd->SetGoal(&player);
  std::vector<MotionController*> agents = Ring(160, 4, 26);
  ASSERT_GT(agents.size(), 120u);
  StepFrames(2);
  float worstIntrusion = -1;
  int offMesh = 0;
  double angle = 0;
  for (int frame = 0; frame < 10000; ++frame) {
    // The player runs a wide loop through the props, so the chase turns corners and squeezes.
    angle += kDt * 0.4;
    // At 4 units a second and 0.4 radians a second the unhindered path is a circle of radius 10;
    // 10000 frames are about 167 s, or some ten laps.
    playerMc.SetMovement(Vec3(std::cos(angle), 0, std::sin(angle)) * 4.0f);
    Chase(agents, player, 3.2f, 1.0f);
    world->Step(kDt);
    // Checks each tenth frame, plus the last one, which is not a multiple of ten.
    if (frame % 10 != 0 && frame != 9999) continue;
    for (MotionController* a : agents) {
      const Vec3 feet = a->GetTransform().Position();
      worstIntrusion = std::max(worstIntrusion, Intrusion(feet));
      offMesh += !OnMesh(feet);
    }
  }
  // The mesh is cut from voxels: its edges keep the agent radius from props to within half a cell.
  EXPECT_LT(worstIntrusion, NavMeshSettings{}.cellSize * 0.5f) << "an agent's disc reached into a prop";
  EXPECT_EQ(offMesh, 0);
  for (MotionController* a : agents) EXPECT_TRUE(a->SurfaceDriven());
  // The player stops; the crowd gathers round and settles.
  playerMc.SetMovement(Vec3(0));
  // 600 frames give the crowd ten seconds to spread out.
  for (int frame = 0; frame < 600; ++frame) {
    Chase(agents, player, 3.2f, 1.0f);
    world->Step(kDt);
  }
  float worstOverlap = 0;
  const Vec3 p = player.GetTransform().Position();
  for (size_t i = 0; i < agents.size(); ++i) {
    const Vec3 a = agents[i]->GetTransform().Position();
    // The player has the same radius as the agents, so touching means 0.8 between centres here as
    // well.
    worstOverlap = std::max(worstOverlap, 2 * kRadius - glm::length(Vec3(a.x - p.x, 0, a.z - p.z)));
    for (size_t j = i + 1; j < agents.size(); ++j) {
      const Vec3 b = agents[j]->GetTransform().Position();
      worstOverlap = std::max(worstOverlap, 2 * kRadius - glm::length(Vec3(a.x - b.x, 0, a.z - b.z)));
    }
  }
  // Centres may end up no closer than 0.7, a slight squeeze at most.
  EXPECT_LT(worstOverlap, 0.1f);
}

TEST_F(Crowds, AgentColliderIsWhereItsBodyIsForTriggersAndQueries) {
  SceneObject& zone = Object("Zone", Vec3(5, 1, 14), "Triggers");
  BoxCollider(zone, Vec3(2, 2, 2), true);
  auto& zoneLog = zone.Add<TriggerRecorder>();
  MotionController& agent = Walker(Vec3(5, 0, 8), true);
  StepFrames(2);
  ASSERT_TRUE(agent.SurfaceDriven());
  agent.SetMovement(Vec3(0, 0, 3));
  int missed = 0, stale = 0;
  Vec3 last = agent.GetTransform().Position();
  for (int frame = 0; frame < 240; ++frame) {
    world->Step(kDt);
    const Vec3 feet = agent.GetTransform().Position();
    Collider* found[8];
    const LayerMask enemies = Layers::Mask({"Enemies"});
    // The probe is a small ball at mid-body, so it finds the agent only if the collider has moved
    // along with it.
    const int here = Physics::OverlapSphere(feet + Vec3(0, 0.9f, 0), 0.05f, found, enemies, false);
    missed += std::count(found, found + here, &agent) == 0;
    // Where it stood a few steps back (more than its diameter away) it is no longer found.
    if (glm::distance(feet, last) > 1.0f) {
      const int there = Physics::OverlapSphere(last + Vec3(0, 0.9f, 0), 0.05f, found, enemies, false);
      stale += std::count(found, found + there, &agent) != 0;
      // The old place moves on only after it was checked, so it is tested about once per unit
      // walked.
      last = feet;
    }
  }
  EXPECT_EQ(missed, 0);
  EXPECT_EQ(stale, 0);
  // Four seconds at speed 3 lead from z = 8 to about 20, right through the zone between 13 and 15.
  EXPECT_GT(agent.GetTransform().Position().z, 18);
  // Exactly one enter and one exit: moving the collider each step must not make the trigger fire
  // again.
  EXPECT_EQ(zoneLog.Count('E'), 1);
  EXPECT_EQ(zoneLog.Count('X'), 1);
}

TEST_F(Crowds, AgentsOffTheMeshOrSwitchedOffWalkBySweeps) {
  // Out beyond the ground's edge there is no mesh: it falls as a capsule would.
  MotionController& lost = Walker(Vec3(40, 3, 40), true);
  MotionController& agent = Walker(Vec3(5, 0, 8), true);
  StepFrames(2);
  EXPECT_FALSE(lost.SurfaceDriven());
  EXPECT_LT(lost.GetTransform().Position().y, 3);
  EXPECT_TRUE(agent.SurfaceDriven());
  crowd->SetEnabled(false);
  // Switching the crowd off acts at once, with no step in between, while switching it on is given
  // two frames.
  EXPECT_FALSE(agent.SurfaceDriven());
  agent.SetMovement(Vec3(0, 0, 3));
  StepFrames(30);
  // Half a second at speed 3 would reach 9.5; the limit leaves some room for the start.
  EXPECT_GT(agent.GetTransform().Position().z, 9.2f);
  crowd->SetEnabled(true);
  StepFrames(2);
  EXPECT_TRUE(agent.SurfaceDriven());
}

// A file of touching agents walking one way keeps going as one: each sees the one ahead where it
// has walked to this frame, not where it stood when the frame began (which would hold it back a
// step and string the file out).
TEST_F(Crowds, AFileOfTouchingAgentsWalksOnTogether) {
  std::vector<MotionController*> file;
  for (int i = 4; i >= 0; --i) file.push_back(&Walker(Vec3(5, 0, 8 + 2 * kRadius * static_cast<float>(i)), true));
  StepFrames(2);
  std::vector<float> from;
  for (MotionController* a : file) {
    ASSERT_TRUE(a->SurfaceDriven());
    from.push_back(a->GetTransform().Position().z);
    a->SetMovement(Vec3(0, 0, 3));
  }
  StepFrames(60);
  const float led = file[0]->GetTransform().Position().z - from[0];
  EXPECT_GT(led, 2.9f);
  for (size_t i = 1; i < file.size(); ++i)
    EXPECT_NEAR(file[i]->GetTransform().Position().z - from[i], led, 0.02f) << "agent " << i << " behind the leader";
}
