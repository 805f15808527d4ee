/*
 * Checks two questions about places in the world: whether a collider's bounds touch the camera's
 * view, and whether a path on the navigation mesh joins two points. Camera and mesh come from the
 * shared enemy test world. Missing input counts as no: a null collider or camera is not visible,
 * and an empty mesh reaches nothing.
 */
#include "../../Enemies/EnemyTestWorld.h"
#include "engine/physics/Collider.h"
#include "game/Utility/NavMeshUtility.h"
#include "game/Utility/RendererExtensions.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
class PlacementUtilityTest : public EnemyTestWorld {
protected:
  Collider& Volume(const Vec3& at, const Vec3& size) {
    return *Build(nlohmann::json{{"name", "Volume"},
                                 {"position", at},
                                 {"components", {{{"type", "Collider"}, {"size", size}, {"isTrigger", true}}}}})
                ->Get<Collider>();
  }
};
} // namespace

TEST_F(PlacementUtilityTest, AColliderIsVisibleWhenItsBoundsAreInOrAcrossTheView) {
  Collider& centre = Volume(Vec3(0), Vec3(1));
  Collider& behind = Volume(Vec3(0, 0, -60), Vec3(1));
  Collider& far = Volume(Vec3(300, 0, 0), Vec3(1));
  Collider& wide = Volume(Vec3(0, 0, 0), Vec3(500, 1, 1)); // its centre is in view, its ends far outside
  // With a width of 60 around x 33 it spans x 3 to 63, so a test of the centre alone would miss
  // it.
  Collider& edge = Volume(Vec3(33, 0, 0), Vec3(60, 1, 1)); // centre out of view, one end inside
  EXPECT_TRUE(RendererExtensions::IsVisibleFrom(&centre, camera));
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(&behind, camera));
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(&far, camera));
  EXPECT_TRUE(RendererExtensions::IsVisibleFrom(&wide, camera));
  EXPECT_TRUE(RendererExtensions::IsVisibleFrom(&edge, camera));
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(&centre, nullptr));
  EXPECT_FALSE(RendererExtensions::IsVisibleFrom(static_cast<const Collider*>(nullptr), camera));
}

TEST_F(PlacementUtilityTest, ReachabilityNeedsAPathOnTheMesh) {
  Box(Vec3(20, 1, 0), Vec3(4, 2, 4)); // built after the mesh: no hole in it
  EXPECT_TRUE(NavMeshUtility::CanBeReachedOnNavmesh(Vec3(0), Vec3(10, 0.02f, 10)));
  // Far off the ground the path query finds no end, whatever the start.
  EXPECT_FALSE(NavMeshUtility::CanBeReachedOnNavmesh(Vec3(0), Vec3(500, 0, 0)));
  // The same x and z as the reachable point above, so height alone makes the difference.
  EXPECT_FALSE(NavMeshUtility::CanBeReachedOnNavmesh(Vec3(0), Vec3(10, 40, 10)));
  // From here on there is no mesh. Both queries fail, but the warning count stays at 1, so it is
  // logged once and not per call.
  NavMesh::Current()->Clear();
  EXPECT_FALSE(NavMeshUtility::CanBeReachedOnNavmesh(Vec3(0), Vec3(1, 0, 1)));
  EXPECT_EQ(log->Count(LogLevel::Warning, "no navigation mesh"), 1);
  EXPECT_FALSE(NavMeshUtility::CanBeReachedOnNavmesh(Vec3(0), Vec3(1, 0, 1)));
  EXPECT_EQ(log->Count(LogLevel::Warning, "no navigation mesh"), 1);
}
