/*
 * Loads a whole sample scene and lets its agent walk to the goal, which exercises template
 * loading, the navigation mesh, path planning and movement together.
 */
#include "engine/nav/NavMesh.h"
#include "engine/scene/Templates.h"
#include "framework/nav/PathFollower.h"
#include "support/TestWorld.h"

using namespace engine;
using namespace framework;

using NavSampleScene = TestWorld;

TEST_F(NavSampleScene, AgentFindsItsWayToTheGoal) {
  ASSERT_TRUE(Templates::LoadScene("samples/navmesh"));
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
  NavMesh* mesh = NavMesh::Current();
  ASSERT_NE(mesh, nullptr);
  std::vector<Vec3> tris;
  mesh->DebugTriangles(tris);
  EXPECT_GT(tris.size(), 30u);
  auto* agent = GetScene().Find("Agent")->Get<PathFollower>();
  const Vec3 goal = GetScene().Find("Goal")->GetTransform().Position();
  StepFrames(1);
  ASSERT_GE(agent->NextWaypointIndex(), 1);
  EXPECT_GT(agent->Path().Count(), 2); // the way is not straight
  // At most 30 simulated seconds of walking; the index falls to -1 on arrival, which ends the loop
  // early.
  for (int i = 0; i < 60 * 30 && agent->NextWaypointIndex() > 0; ++i) world->Step(1.0f / 60);
  EXPECT_EQ(agent->NextWaypointIndex(), -1);
  EXPECT_LT(glm::distance(agent->GetTransform().Position(), goal), 0.5f);
}
