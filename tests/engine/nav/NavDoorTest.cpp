#include "engine/nav/NavDoor.h"

#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsFixture.h"

#include <DetourNavMeshQuery.h>

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60;
constexpr float kLine = 12; // the wall's line, on the tile border (40 units from -20 in tiles of 32)

// A 40 x 40 ground split north and south by a wall along z = 12 with one doorway, x 8 to 16, across
// the corner of four tiles. The door fills the doorway; nothing solid stands in it.
class NavDoors : public PhysicsTest {
protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Ground();
    Solid("WallWest", Vec3(-6, 1, kLine), Vec3(28, 2, 1));
    Solid("WallEast", Vec3(18, 1, kLine), Vec3(4, 2, 1));
    SceneObject& d = Object("Door", Vec3(12, 0, kLine));
    door = &d.Add<NavDoor>();
    door->SetBox(Vec3(0, 1, 0), Vec3(8, 2, 1));
    ASSERT_NE(NavMesh::BuildFromScene(NavMeshSettings{}), nullptr);
    mesh = NavMesh::Current();
    crowd = NavCrowd::Find();
    ASSERT_NE(crowd, nullptr);
  }
  void Solid(const char* name, const Vec3& at, const Vec3& size) { BoxCollider(Object(name, at, "Obstacles"), size); }
  MotionController& Walker(const Vec3& feet, bool agent) {
    SceneObject& o = Object(agent ? "Agent" : "Player", feet, agent ? "Enemies" : "Player");
    auto& mc = o.Add<MotionController>();
    mc.SetRadius(0.4f);
    mc.SetHeight(1.8f);
    mc.SetCenter(Vec3(0, 0.9f, 0));
    mc.SetNavAgent(agent);
    return mc;
  }
  // Walks along the surface from `from` toward `to` in steps of a quarter unit, as an agent does.
  Vec3 WalkOnSurface(Vec3 from, const Vec3& to) const {
    const dtNavMeshQuery& q = *mesh->DetourQuery();
    const float ext[3] = {1, 2, 1};
    dtPolyRef poly = 0;
    Vec3 at;
    if (dtStatusFailed(q.findNearestPoly(&from.x, ext, mesh->DetourFilter(), &poly, &at.x)) || !poly) return from;
    for (int i = 0; i < 400 && glm::distance(at, to) > 0.01f; ++i) {
      const Vec3 d = to - at;
      const Vec3 step = at + (glm::length(d) > 0.25f ? d * (0.25f / glm::length(d)) : d);
      dtPolyRef visited[16];
      int count = 0;
      if (dtStatusFailed(q.moveAlongSurface(poly, &at.x, &step.x, mesh->DetourFilter(), &at.x, visited, &count, 16)) ||
          count == 0)
        break;
      poly = visited[count - 1];
    }
    return at;
  }
  uint64_t PolyAt(const Vec3& p) const {
    const float ext[3] = {1, 2, 1};
    dtPolyRef poly = 0;
    float nearest[3];
    mesh->DetourQuery()->findNearestPoly(&p.x, ext, mesh->DetourFilter(), &poly, nearest);
    return poly;
  }

  NavDoor* door = nullptr;
  NavMesh* mesh = nullptr;
  NavCrowd* crowd = nullptr;
  const Vec3 south{12, 0, 4};
  const Vec3 north{12, 0, 19};
};
} // namespace

TEST_F(NavDoors, AClosedDoorStopsPathsTheFieldAndWalkingAndAnOpenOneLetsThemThrough) {
  ASSERT_EQ(mesh->DoorCount(), 1);
  EXPECT_GT(mesh->DoorPolygonCount(0), 3) << "the doorway lies in four tiles";
  // The closed door is cut out as far as an obstacle in the doorway would be: its half depth and
  // the agent radius.
  const float stopsBefore = kLine - 0.5f - 0.4f + 0.2f;
  struct Case {
    const char* what;
    bool open;
    bool active;
    bool passes;
  };
  const Case cases[] = {
      {"closed", false, true, false},
      {"opened", true, true, true},
      {"closed again", false, true, false},
      {"switched off", false, false, true},
      {"switched on again", false, true, false},
  };
  NavPath path(256);
  NavFlowField field;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    door->SetOpen(c.open);
    door->Object().SetActive(c.active);
    EXPECT_EQ(mesh->DoorOpen(0), c.passes);

    ASSERT_TRUE(mesh->FindPath(south, north, path) != PathStatus::None);
    EXPECT_EQ(path.Status() == PathStatus::Complete, c.passes);
    const Vec3 end = path[path.Count() - 1];
    if (c.passes) {
      EXPECT_NEAR(end.z, north.z, 0.1f);
    } else {
      EXPECT_LT(end.z, stopsBefore);
    }

    ASSERT_TRUE(field.BuildNow(*mesh, north));
    EXPECT_EQ(field.DoorRevision(), mesh->DoorRevision());
    EXPECT_EQ(field.Next(PolyAt(south)) != 0, c.passes);
    // Nothing north of the wall is reached from the south but through the door.
    for (int i = 0; i < field.PolygonCount(); ++i)
      if (field.Centre(i).z < kLine - 1) {
        EXPECT_EQ(field.Next(field.PolygonAt(i)) != 0, c.passes) << i;
      }

    const Vec3 walked = WalkOnSurface(south, north);
    if (c.passes) {
      EXPECT_NEAR(walked.z, north.z, 0.1f);
    } else {
      EXPECT_LT(walked.z, stopsBefore);
    }
  }
}

TEST_F(NavDoors, AgentsStopAtAClosedDoorChaseThroughOnceItOpensAndAreNeverStrandedOnIt) {
  SceneObject& player = Walker(north, false).Object();
  crowd->SetGoal(&player);
  MotionController& agent = Walker(south, true);
  StepFrames(2);
  ASSERT_TRUE(agent.SurfaceDriven());
  // Pushing straight at the door for five seconds gets it no further than the door's edge.
  agent.SetMovement(Vec3(0, 0, 3));
  for (int i = 0; i < 300; ++i) world->Step(kDt);
  EXPECT_LT(agent.GetTransform().Position().z, kLine - 0.7f);
  EXPECT_GT(agent.GetTransform().Position().z, kLine - 1.5f);
  Vec3 dir;
  EXPECT_FALSE(crowd->FieldDirection(player, agent.GetTransform().Position(), agent.SurfacePolygon(), 0.4f, dir));

  // Opened, the crowd's field is built again with the door and leads the agent to the player.
  door->SetOpen(true);
  auto chase = [&](MotionController& a, SceneObject& goal, int frames) {
    int led = 0;
    for (int i = 0; i < frames; ++i) {
      const Vec3 feet = a.GetTransform().Position();
      const bool far = glm::distance(Vec3(feet.x, 0, feet.z), Vec3(goal.GetTransform().Position().x, 0,
                                                                   goal.GetTransform().Position().z)) > 1.2f;
      if (far && crowd->FieldDirection(goal, feet, a.SurfacePolygon(), 0.4f, dir)) {
        a.SetMovement(dir * 3.0f);
        ++led;
      } else {
        a.SetMovement(Vec3(0));
      }
      world->Step(kDt);
    }
    return led;
  };
  EXPECT_GT(chase(agent, player, 300), 0);
  EXPECT_GT(agent.GetTransform().Position().z, north.z - 1.5f);

  // An agent in the doorway when the door closes is led off it by the field where its polygon
  // borders the goal's side, and may step off any side it borders.
  agent.Teleport(Vec3(12, 0, kLine - 0.5f));
  MotionController& other = Walker(Vec3(12, 0, kLine + 0.5f), true);
  StepFrames(2);
  ASSERT_TRUE(agent.SurfaceDriven() && other.SurfaceDriven());
  door->SetOpen(false);
  player.Get<MotionController>()->Teleport(south);
  other.SetMovement(Vec3(0, 0, 3));
  StepFrames(2);
  EXPECT_GT(chase(agent, player, 300), 0);
  EXPECT_TRUE(agent.SurfaceDriven());
  EXPECT_LT(agent.GetTransform().Position().z, south.z + 1.5f);
  EXPECT_TRUE(other.SurfaceDriven());
  EXPECT_GT(other.GetTransform().Position().z, kLine + 2);
}
