/*
 * Builds navigation meshes from a small scene of boxes and checks what comes back from path
 * queries, nearest-point queries and the triangle dump. The fixture lays out the scene, a test
 * changes the settings if it needs to, and only then builds. The newest mesh is also reachable
 * through a global current pointer, so results to compare across two builds are copied out before
 * the second. Two tests build through the scene component, and one checks the winding of raw
 * geometry with no mesh at all.
 */
#include "engine/nav/NavMesh.h"

#include "CountingAllocator.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <cmath>

using namespace engine;

namespace {
// A 40 x 40 ground (top at y = 0) with, along x = 0, a wall from z = -8 to z = 8, a walled pen
// around (10, 0, 10), a low curb and a tall block.
class NavMeshes : public TestWorld {
protected:
  // Positions are box centres, so a 1-high ground at y = -0.5 has its top at 0 and a 3-high block
  // at y = 1.5 stands on it. The base SetUp comes first because Box needs its scene.
  void SetUp() override {
    TestWorld::SetUp();
    Box("Ground", "Ground", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    Box("Wall", "Obstacles", Vec3(0, 1, 0), Vec3(1, 2, 16));
    Box("PenN", "Obstacles", Vec3(10, 1, 12), Vec3(5, 2, 1));
    Box("PenS", "Obstacles", Vec3(10, 1, 8), Vec3(5, 2, 1));
    Box("PenE", "Obstacles", Vec3(12, 1, 10), Vec3(1, 2, 5));
    Box("PenW", "Obstacles", Vec3(8, 1, 10), Vec3(1, 2, 5));
    Box("Curb", "Obstacles", Vec3(-10, 0.1f, -10), Vec3(4, 0.2f, 4));
    Box("Block", "Obstacles", Vec3(-10, 1.5f, 10), Vec3(4, 3, 4));
  }
  // Reads the settings at the moment of the call, so a test must change them beforehand.
  NavMesh* BuildMesh() { return NavMesh::BuildFromScene(settings); }
  void Box(const char* name, const char* layer, const Vec3& pos, const Vec3& size) {
    SceneObject& o = GetScene().Create(name);
    o.SetLayer(Layers::NameToLayer(layer));
    o.GetTransform().SetPosition(pos);
    o.Add<Collider>().SetSize(size);
  }
  // Sums the straight pieces between neighbouring corners; a path of fewer than two corners has
  // length 0.
  static float Length(const NavPath& p) {
    float l = 0;
    for (int i = 1; i < p.Count(); ++i) l += glm::distance(p[i - 1], p[i]);
    return l;
  }
  NavMeshSettings settings;
};
} // namespace

TEST_F(NavMeshes, BuildsFromTheSceneAndBecomesCurrent) {
  EXPECT_EQ(NavMesh::Current(), nullptr);
  NavMesh* mesh = BuildMesh();
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(NavMesh::Current(), mesh);
  EXPECT_EQ(mesh->Stats().tiles, 4); // 40 units in tiles of 32
  EXPECT_GT(mesh->Stats().polygons, 10);
  EXPECT_EQ(log->Count(LogLevel::Info, "Navigation mesh built: 4 tiles"), 1);
  std::vector<Vec3> tris;
  mesh->DebugTriangles(tris);
  ASSERT_FALSE(tris.empty());
  EXPECT_EQ(tris.size() % 3, 0u);
  for (const Vec3& v : tris) {
    EXPECT_LE(std::abs(v.x), 20);
    EXPECT_LE(std::abs(v.z), 20);
    // The ground, the curb's top (0.2) and nothing on the tall block's roof.
    EXPECT_LT(v.y, 0.45f);
  }
}

TEST_F(NavMeshes, NothingWalkableBuildsNothing) {
  // No box in the fixture is on this layer, so the build finds no surface to walk on.
  settings.walkableLayers = Layers::Mask({"Water"});
  EXPECT_EQ(BuildMesh(), nullptr);
  EXPECT_EQ(NavMesh::Current(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "Navigation mesh"), 1);
  NavPath path;
  Vec3 out(7);
  // A default-constructed mesh holds no data. Queries on it must fail quietly, and the 7s in out
  // show that a miss writes nothing.
  EXPECT_EQ(NavMesh().FindPath(Vec3(0), Vec3(1), path), PathStatus::None);
  EXPECT_FALSE(NavMesh().NearestPoint(Vec3(0), 10, out));
  EXPECT_EQ(out, Vec3(7));
}

TEST_F(NavMeshes, NearestPointSearchesASphereAndLeavesOutAloneOnAMiss) {
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  Vec3 p;
  ASSERT_TRUE(mesh->NearestPoint(Vec3(-5, 0.3f, 5), 0.5f, p));
  EXPECT_NEAR(p.x, -5, 1e-3f);
  // The mesh lies on the ground itself, so a point on the ground is on it within a hair.
  EXPECT_NEAR(p.y, 0, 0.01f);
  // Tighter than the search above: a radius of 0.05 hits only if the mesh is almost exactly at
  // ground height.
  EXPECT_TRUE(mesh->NearestPoint(Vec3(3, 0, -3), 0.05f, p));
  // The mesh's east edge, kept an agent radius in from the ground's edge.
  Vec3 edge;
  // The search from x = 25 with radius 6 reaches in to x = 19, enough to meet the mesh's edge just
  // inside x = 20.
  ASSERT_TRUE(mesh->NearestPoint(Vec3(25, 0, -5), 6, edge));
  EXPECT_NEAR(edge.x, 20 - settings.agentRadius, 0.25f);
  // 0.4 out and 0.4 up from the edge: inside the search box of 0.5, but 0.57 away.
  const Vec3 beside = edge + Vec3(0.4f, 0.4f, 0);
  Vec3 out(-1);
  EXPECT_FALSE(mesh->NearestPoint(beside, 0.5f, out));
  EXPECT_EQ(out, Vec3(-1));
  EXPECT_TRUE(mesh->NearestPoint(beside, 0.6f, out));
  // Far above, and on the tall block's roof: nothing near.
  out = Vec3(-1);
  // The successful search above wrote to out, so it was reset to make an unwanted write visible
  // again.
  EXPECT_FALSE(mesh->NearestPoint(Vec3(0, 50, 0), 2, out));
  EXPECT_FALSE(mesh->NearestPoint(Vec3(-10, 3, 10), 0.5f, out));
  EXPECT_EQ(out, Vec3(-1));
  // The curb is low enough to stand on.
  ASSERT_TRUE(mesh->NearestPoint(Vec3(-10, 0.2f, -10), 0.15f, out));
  // The ground is 0.2 below the query point, out of reach of the 0.15 radius, so this hit can only
  // be the curb's top.
  EXPECT_NEAR(out.y, 0.2f, 0.12f);
}

TEST_F(NavMeshes, PathGoesAroundTheWallAndStartsWhereAsked) {
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  NavPath path;
  // The straight line between these points crosses the wall at x = 0. The start is lifted by 0.05
  // so that a start snapped to the mesh would differ from the one given.
  const Vec3 start(-4, 0.05f, 0), end(4, 0, 0);
  ASSERT_EQ(mesh->FindPath(start, end, path), PathStatus::Complete);
  EXPECT_TRUE(path.Found());
  // A direct line would have two corners; going round the wall needs at least one more.
  ASSERT_GE(path.Count(), 3);
  EXPECT_EQ(path[0], start); // not moved onto the mesh
  EXPECT_NEAR(glm::distance(path[path.Count() - 1], end), 0, 0.15f);
  // Round one end of the wall (z = +-8, plus the agent's radius).
  bool rounds = false;
  for (const Vec3& c : path.Corners()) rounds = rounds || std::abs(c.z) > 8.2f;
  EXPECT_TRUE(rounds);
  // Going by way of the wall's end at z = 8 takes 2 * sqrt(16 + 64), about 17.9, against 8 for the
  // direct line. The 0.5 is slack.
  EXPECT_GT(Length(path), 2 * std::sqrt(4.0f * 4 + 8.0f * 8) - 0.5f);
  // The buffer is reused: a second query overwrites the first.
  ASSERT_EQ(mesh->FindPath(Vec3(-4, 0, 12), Vec3(-2, 0, 12), path), PathStatus::Complete);
  // Nothing stands between these two points, so two corners are enough, and none of the longer
  // first path may remain.
  EXPECT_EQ(path.Count(), 2);
}

TEST_F(NavMeshes, UnreachableEndGivesAPartialPathThatCountsAsFound) {
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  NavPath path;
  // Inside the closed pen: on the mesh, but not reachable from outside.
  ASSERT_EQ(mesh->FindPath(Vec3(15, 0, 0), Vec3(10, 0, 10), path), PathStatus::Partial);
  EXPECT_TRUE(path.Found());
  const Vec3 last = path[path.Count() - 1];
  // The pen's inner faces are at 8.5 and 11.5 on both axes, so this box is its whole inside.
  EXPECT_FALSE(last.x > 8.5f && last.x < 11.5f && last.z > 8.5f && last.z < 11.5f);
  // The pen's outer faces are 2.5 from its centre, so a path that gets as close as it can ends
  // well within 4.
  EXPECT_LT(glm::distance(last, Vec3(10, 0, 10)), 4.0f);
}

TEST_F(NavMeshes, EndsOffTheMeshFindNothing) {
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  NavPath path;
  EXPECT_EQ(mesh->FindPath(Vec3(0, 30, 0), Vec3(4, 0, 0), path), PathStatus::None);
  // Here the end is the bad one, 40 units beyond the ground's edge; the call before had a bad
  // start. Either is enough for None.
  EXPECT_EQ(mesh->FindPath(Vec3(4, 0, 0), Vec3(60, 0, 0), path), PathStatus::None);
  EXPECT_FALSE(path.Found());
  EXPECT_EQ(path.Count(), 0);
}

TEST_F(NavMeshes, ShortBufferCutsThePathAndSaysSo) {
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  NavPath tiny(2);
  // The way round the wall needs three corners or more, but the buffer holds two. Partial can
  // therefore mean a full buffer as well as an end that cannot be reached.
  EXPECT_EQ(mesh->FindPath(Vec3(-4, 0, 0), Vec3(4, 0, 0), tiny), PathStatus::Partial);
  EXPECT_EQ(tiny.Count(), 2);
}

TEST_F(NavMeshes, QueriesAllocateNothing) {
  if (!alloc_count::Available()) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  NavMesh* mesh = BuildMesh();
  ASSERT_TRUE(mesh);
  NavPath path;
  Vec3 out;
  // Counting starts after the mesh, the path and its buffer exist, so that only the queries are
  // measured.
  alloc_count::Scope scope;
  int found = 0;
  for (int i = 0; i < 50; ++i) {
    const float t = static_cast<float>(i) / 50;
    // The end point sweeps from z = 15 to -14.4 as t goes from 0 to 0.98, so the loop covers many
    // different routes.
    found += mesh->FindPath(Vec3(-15 + t, 0, -15), Vec3(15, 0, 15 - 30 * t), path) != PathStatus::None;
    found += mesh->NearestPoint(Vec3(30 * t - 15, 0.5f, -14), 1, out);
  }
  EXPECT_EQ(scope.Count(), 0u);
  // Two hits in each of 50 rounds. Without this check, queries that failed early could pass as
  // free of allocations.
  EXPECT_EQ(found, 100);
}

TEST_F(NavMeshes, SurfaceComponentBuildsAtSceneLoad) {
  // The old world goes before the new one is made, so the two never exist together and the
  // fixture's boxes are not in the loaded scene.
  world.reset();
  world = std::make_unique<World>();
  // The surface is listed before the ground and the crate, so its build has to wait until the
  // whole scene is loaded. The cell size and the second walkable layer are wrong on purpose.
  ASSERT_TRUE(Templates::BuildScene(nlohmann::json::parse(R"({"objects": [
    {"name": "Navigation", "components": [{"type": "NavMeshSurface", "agentRadius": 0.5, "cellSize": -1,
       "walkableLayers": ["Ground", "Nowhere"], "obstacleLayers": ["Obstacles"]}]},
    {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0], "components": [
       {"type": "Collider", "size": [20, 1, 20]}]},
    {"name": "Crate", "layer": "Obstacles", "position": [0, 0.5, 0], "components": [
       {"type": "Collider", "size": [2, 1, 2]}]}]})")));
  NavMesh* mesh = NavMesh::Current();
  ASSERT_NE(mesh, nullptr);
  EXPECT_FLOAT_EQ(mesh->Settings().agentRadius, 0.5f);
  // The rejected -1 leaves the cell size at 0.2, and the build still goes ahead.
  EXPECT_FLOAT_EQ(mesh->Settings().cellSize, 0.2f);
  EXPECT_EQ(log->Count(LogLevel::Error, "field 'cellSize'"), 1);
  EXPECT_EQ(log->Count(LogLevel::Error, "unknown layer 'Nowhere'"), 1);
  Vec3 out;
  // The crate covers x and z from -1 to 1 and its top is at y = 1, so a search of 0.3 from the
  // origin cannot reach beyond it.
  EXPECT_FALSE(mesh->NearestPoint(Vec3(0, 0, 0), 0.3f, out)); // under the crate
  EXPECT_TRUE(mesh->NearestPoint(Vec3(5, 0, 5), 0.3f, out));
}

TEST_F(NavMeshes, GeometryWindsFacesOutwards) {
  NavGeometry geo;
  // Both shapes are centred on the origin, which the outward test below relies on. Turning about Y
  // keeps the box's top and bottom level, so they still count as up and down.
  geo.AddBox(glm::mat4_cast(math::Euler(0, 30, 0)), Vec3(1, 2, 3), true);
  geo.AddPrism(Mat4(1.0f), 0.5f, 1, false);
  ASSERT_EQ(geo.Groups().size(), 2u);
  const auto& v = geo.Vertices();
  const auto& t = geo.Triangles();
  int up = 0, down = 0;
  for (size_t i = 0; i < t.size(); i += 3) {
    // Vertices are a flat list of floats, three to a vertex, so an index is multiplied by 3 to
    // find its x.
    auto at = [&](int k) { return Vec3(v[t[i + k] * 3], v[t[i + k] * 3 + 1], v[t[i + k] * 3 + 2]); };
    const Vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
    const Vec3 mid = (at(0) + at(1) + at(2)) / 3.0f;
    // For a convex shape around the origin, the vector to a triangle's middle points outwards, so
    // a positive dot product means that the normal does too.
    EXPECT_GT(glm::dot(n, mid), 0) << "triangle " << i / 3 << " faces inwards";
    up += n.y > 1e-3f;
    down += n.y < -1e-3f;
  }
  // Two triangles for the box's top and twelve for the prism's; the sides have no vertical part
  // and are not counted.
  EXPECT_EQ(up, 2 + 12);
  EXPECT_EQ(down, 2 + 12);
}

TEST_F(NavMeshes, SurfaceTakesItsMeshAlongWhenItGoes) {
  SceneObject* nav = TestWorld::Build(nlohmann::json::parse(R"({"name": "Navigation", "components": [
      {"type": "NavMeshSurface"}]})"));
  ASSERT_NE(NavMesh::Current(), nullptr);
  Destroy(nav);
  // Gives the removal a frame to take effect before the current mesh is checked.
  StepFrames(1);
  EXPECT_EQ(NavMesh::Current(), nullptr);
  // A mesh built by someone else afterwards is not the surface's to clear.
  ASSERT_TRUE(BuildMesh());
  EXPECT_NE(NavMesh::Current(), nullptr);
}

TEST_F(NavMeshes, ThreadsDoNotChangeTheMesh) {
  std::vector<Vec3> one, many;
  settings.tileSize = 8; // 25 tiles to share out
  settings.buildThreads = 1;
  ASSERT_TRUE(BuildMesh());
  NavMesh::Current()->DebugTriangles(one);
  const int polygons = NavMesh::Current()->Stats().polygons;
  settings.buildThreads = 4;
  ASSERT_TRUE(BuildMesh());
  NavMesh::Current()->DebugTriangles(many);
  EXPECT_EQ(NavMesh::Current()->Stats().polygons, polygons);
  EXPECT_EQ(NavMesh::Current()->Stats().tiles, 25);
  // Exact equality, order included: the order in which threads finish their tiles must not show in
  // the mesh.
  EXPECT_EQ(one, many);
}
