#include "engine/render/ShapeMesh.h"

#include "engine/render/gl/FlatMesh.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Case {
  ShapeKind kind;
  Vec3 size;
  float inner;
};
// Odd sizes so that no other test shares these meshes.
const Case Kinds[] = {{ShapeKind::Box, {1.3f, 0.7f, 2.1f}, 0},       {ShapeKind::Cylinder, {1.1f, 2.3f, 0.9f}, 0},
                      {ShapeKind::Disc, {1.7f, 0, 1.7f}, 0},         {ShapeKind::Disc, {1.9f, 0, 1.9f}, 0.6f},
                      {ShapeKind::Sphere, {0.43f, 0.43f, 0.43f}, 0}, {ShapeKind::Capsule, {0.81f, 1.79f, 0.81f}, 0}};

Vec3 FaceNormal(const ShapeMesh& m, const ShapeMesh::Triangle& t) {
  return glm::cross(m.vertices[t.b] - m.vertices[t.a], m.vertices[t.c] - m.vertices[t.a]);
}
} // namespace

TEST(ShapeMeshTest, CoarserLevelsAreTheSameShapeWithFewerFacesStillWoundOutwards) {
  for (const Case& c : Kinds) {
    SCOPED_TRACE(ShapeKindName(c.kind));
    const ShapeMesh* finest = ShapeMesh::Get(c.kind, c.size, c.inner);
    ASSERT_NE(finest, nullptr);
    EXPECT_EQ(finest->levels[0], finest);
    for (int l = 1; l < ShapeMesh::DetailLevels; ++l) {
      const ShapeMesh& coarse = *finest->levels[l];
      const ShapeMesh& finer = *finest->levels[l - 1];
      EXPECT_EQ(coarse.levels, finest->levels) << "a family shares one list";
      if (c.kind == ShapeKind::Box) {
        EXPECT_EQ(&coarse, finest) << "a box has nothing to cut coarser";
        continue;
      }
      EXPECT_LT(coarse.triangles.size(), finer.triangles.size()) << "level " << l;
      EXPECT_NE(coarse.id, finer.id);
      // Same extents, so culling and placing by the finest bounds stays right.
      for (int a = 0; a < 3; ++a) {
        EXPECT_NEAR(coarse.boundsMin[a], finest->boundsMin[a], 1e-4f);
        EXPECT_NEAR(coarse.boundsMax[a], finest->boundsMax[a], 1e-4f);
      }
      EXPECT_EQ(coarse.twoSided, finest->twoSided);
      for (const auto& t : coarse.triangles) {
        const Vec3 n = FaceNormal(coarse, t);
        if (coarse.twoSided)
          EXPECT_GT(n.y, 0);
        else
          EXPECT_GT(glm::dot(n, coarse.vertices[t.a] + coarse.vertices[t.b] + coarse.vertices[t.c]), 0);
      }
    }
  }
}

TEST(ShapeMeshTest, TheLevelFollowsTheSizeOnScreen) {
  const ShapeMesh* capsule = ShapeMesh::Get(ShapeKind::Capsule, {0.81f, 1.79f, 0.81f});
  // Large on screen: the finest; a speck: the coarsest; never finer as it shrinks.
  EXPECT_EQ(&capsule->ForScreenRadius(200), capsule);
  EXPECT_EQ(&capsule->ForScreenRadius(2), capsule->levels[ShapeMesh::DetailLevels - 1]);
  size_t last = capsule->triangles.size();
  for (float r = 60; r > 1; r *= 0.9f) {
    const size_t now = capsule->ForScreenRadius(r).triangles.size();
    EXPECT_LE(now, last) << "at " << r << " pixels";
    last = now;
  }
  EXPECT_LT(last, capsule->triangles.size());
  const ShapeMesh* box = ShapeMesh::Get(ShapeKind::Box, {1.3f, 0.7f, 2.1f});
  EXPECT_EQ(&box->ForScreenRadius(1), box);
}

TEST(FlatMeshTest, EveryFaceClosesOnACornerCarryingItsNormalWithCornersShared) {
  std::vector<FlatVertex> vertices;
  std::vector<uint32_t> indices;
  for (const Case& c : Kinds) {
    const ShapeMesh* finest = ShapeMesh::Get(c.kind, c.size, c.inner);
    for (int l = 0; l < ShapeMesh::DetailLevels; ++l) {
      const ShapeMesh& mesh = *finest->levels[l];
      SCOPED_TRACE(std::string(ShapeKindName(c.kind)) + " level " + std::to_string(l));
      BuildFlatMesh(mesh, vertices, indices);
      ASSERT_EQ(indices.size(), 3 * mesh.triangles.size());
      for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        const auto& tri = mesh.triangles[t];
        const Vec3 p[3] = {vertices[indices[3 * t]].position, vertices[indices[3 * t + 1]].position,
                           vertices[indices[3 * t + 2]].position};
        // The same corners in the same turn: the first laid-out corner is one of the three and
        // the others follow it round.
        const Vec3 corners[3] = {mesh.vertices[tri.a], mesh.vertices[tri.b], mesh.vertices[tri.c]};
        int start = -1;
        for (int k = 0; k < 3; ++k)
          if (p[0] == corners[k] && p[1] == corners[(k + 1) % 3] && p[2] == corners[(k + 2) % 3]) start = k;
        EXPECT_GE(start, 0) << "triangle " << t << " lost its corners or its winding";
        const Vec3 n = glm::normalize(FaceNormal(mesh, tri));
        EXPECT_GT(glm::dot(vertices[indices[3 * t + 2]].normal, n), 0.999f) << "triangle " << t;
      }
      // A quad's halves close on one corner and most corners close some face: only the pole
      // fans need copies, far fewer than one per face.
      EXPECT_LE(vertices.size(), mesh.vertices.size() + mesh.triangles.size() / 8);
    }
  }
}
