#include "engine/render/ShapeMesh.h"

#include "engine/render/gl/FlatMesh.h"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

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

// A mesh said to turn onto itself is drawn turned to bring the eye into the wedge its facing sets
// were cut for: every face must land on a face of the same mesh, wound the same way.
TEST(ShapeMeshTest, ARoundShapeTurnedByOneOfItsStepsCoversItself) {
  for (const Case& c : Kinds) {
    const ShapeMesh* finest = ShapeMesh::Get(c.kind, c.size, c.inner);
    for (int l = 0; l < ShapeMesh::DetailLevels; ++l) {
      const ShapeMesh& mesh = *finest->levels[l];
      SCOPED_TRACE(std::string(ShapeKindName(c.kind)) + " level " + std::to_string(l));
      if (c.kind == ShapeKind::Box || c.size.x != c.size.z) {
        EXPECT_EQ(mesh.turns, 0);
        continue;
      }
      ASSERT_GT(mesh.turns, 2);
      const float angle = glm::two_pi<float>() / static_cast<float>(mesh.turns);
      const auto turned = [&](uint16_t v) {
        const Vec3 p = mesh.vertices[v];
        return Vec3(std::cos(angle) * p.x - std::sin(angle) * p.z, p.y, std::sin(angle) * p.x + std::cos(angle) * p.z);
      };
      const auto same = [](const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-5f; };
      for (const auto& t : mesh.triangles) {
        const Vec3 p[3] = {turned(t.a), turned(t.b), turned(t.c)};
        bool found = false;
        for (const auto& u : mesh.triangles) {
          const Vec3 q[3] = {mesh.vertices[u.a], mesh.vertices[u.b], mesh.vertices[u.c]};
          for (int k = 0; k < 3 && !found; ++k)
            found = same(p[0], q[k]) && same(p[1], q[(k + 1) % 3]) && same(p[2], q[(k + 2) % 3]);
          if (found) break;
        }
        EXPECT_TRUE(found) << "a face turned onto no face";
      }
    }
  }
  // An oval across the ground turns onto itself only by a half turn: it is not taken to turn.
  EXPECT_EQ(ShapeMesh::Get(ShapeKind::Capsule, {0.83f, 1.77f, 0.51f})->turns, 0);
}

// The faces sent for an eye are those of its band: every face that points at the eye from its
// plane (as GL's culling judges it) must be among them, from near and far, above and below.
TEST(FlatMeshTest, AnEyesBandHoldsEveryFaceThatCanFaceIt) {
  std::vector<FlatVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<Case> cases(std::begin(Kinds), std::end(Kinds));
  cases.push_back({ShapeKind::Capsule, {0.83f, 1.77f, 0.51f}, 0}); // an oval: no turning
  uint32_t seed = 12345;
  const auto random = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (const Case& c : cases) {
    const ShapeMesh* finest = ShapeMesh::Get(c.kind, c.size, c.inner);
    for (int l = 0; l < ShapeMesh::DetailLevels; ++l) {
      const ShapeMesh& mesh = *finest->levels[l];
      if (mesh.twoSided) continue;
      SCOPED_TRACE(std::string(ShapeKindName(c.kind)) + " level " + std::to_string(l));
      BuildFlatMesh(mesh, vertices, indices);
      const size_t faces = mesh.triangles.size();
      const auto bands = AppendFacingSets(mesh, indices);
      ASSERT_EQ(bands[0].first, 3 * faces) << "the whole mesh first, as it was laid out";
      std::set<std::array<uint32_t, 3>> laidOut;
      for (size_t t = 0; t < faces; ++t) laidOut.insert({indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
      std::array<std::set<std::array<uint32_t, 3>>, FacingBands> sets;
      for (int b = 0; b < FacingBands; ++b) {
        const IndexRange& r = bands[static_cast<size_t>(b)];
        ASSERT_EQ(r.count % 3, 0u);
        ASSERT_LE(r.first + r.count, indices.size());
        for (uint32_t i = r.first; i < r.first + r.count; i += 3) {
          const std::array<uint32_t, 3> tri{indices[i], indices[i + 1], indices[i + 2]};
          EXPECT_TRUE(laidOut.count(tri)) << "band " << b << " sends a face the mesh has not";
          sets[static_cast<size_t>(b)].insert(tri);
        }
      }
      const float size = glm::length(mesh.boundsMax - mesh.boundsMin);
      int missing = 0;
      for (int e = 0; e < 3000; ++e) {
        const float z = random() * 2 - 1, a = random() * glm::two_pi<float>(), r = std::sqrt(1 - z * z);
        // From just off the surface (a wide perspective on it) to far away.
        const float distance = size * (0.55f + 60.0f * random() * random());
        Vec3 eye = Vec3(r * std::cos(a), z, r * std::sin(a)) * distance;
        const int steps = FacingTurn(eye, mesh.turns);
        if (steps != 0) {
          const float turn = glm::two_pi<float>() * static_cast<float>(steps) / static_cast<float>(mesh.turns);
          eye = Vec3(std::cos(turn) * eye.x + std::sin(turn) * eye.z, eye.y,
                     std::cos(turn) * eye.z - std::sin(turn) * eye.x);
        }
        const auto& sent = sets[static_cast<size_t>(FacingBand(eye))];
        for (size_t t = 0; t < faces; ++t) {
          const auto& tri = mesh.triangles[t];
          if (glm::dot(FaceNormal(mesh, tri), eye - mesh.vertices[tri.a]) <= 0) continue;
          if (!sent.count({indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]})) ++missing;
        }
      }
      EXPECT_EQ(missing, 0) << "faces that face the eye were left out";
      // The sets pay for a round shape that turns: from the game camera's slant, well under all
      // of its faces go.
      if (mesh.turns > 0) {
        const Vec3 slant(0, std::sin(glm::radians(50.0f)), -std::cos(glm::radians(50.0f)));
        const int band = FacingBand(slant);
        EXPECT_LT(bands[static_cast<size_t>(band)].count, 3 * faces * 7 / 10) << "band " << band;
      }
    }
  }
}
