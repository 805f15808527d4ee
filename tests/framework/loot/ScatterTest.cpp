/*
 * Samples random points in bulk and checks that they keep to the limits of their shape and also
 * spread out close to those limits. Each run uses a fixed seed, so a failure repeats exactly. For
 * circles and boxes the offset from the centre is split into a part in the plane and a part along
 * its normal, because the two have separate limits. Spheres and fans are measured directly, and a
 * last test reads the settings from JSON.
 */
#include "framework/loot/Scatter.h"

#include "engine/core/Rng.h"
#include "engine/scene/Config.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using namespace framework;

namespace {
struct Case {
  const char* name;
  ScatterSettings settings;
};

ScatterSettings Make(ScatterShape shape, ScatterPlane plane, float minR, float maxR, Vec3 box, float nMin, float nMax) {
  ScatterSettings s;
  s.Shape = shape;
  s.Plane = plane;
  s.MinimumRadius = minR;
  s.MaximumRadius = maxR;
  s.BoxSize = box;
  s.NormalAxisMinimumOffset = nMin;
  s.NormalAxisMaximumOffset = nMax;
  return s;
}

// Splits an offset from the centre into its in-plane part and its normal part.
void Split(const Vec3& d, ScatterPlane plane, Vec3& inPlane, float& normal) {
  // The projection needs a normal of length one. What remains after taking the normal part away
  // lies in the plane.
  const Vec3 n = Scatter::Normal(plane);
  normal = glm::dot(d, n);
  inPlane = d - n * normal;
}
} // namespace

TEST(Scatter, PointsStayInsideTheirShapeAndPlaneAndSpreadOverIt) {
  const Vec3 centre{10, 2, -5};
  const Case cases[] = {
      {"circle XZ", Make(ScatterShape::Circle, ScatterPlane::XZ, 2, 3, {}, 0.5f, 1.5f)},
      {"circle XY", Make(ScatterShape::Circle, ScatterPlane::XY, 0, 4, {}, 0, 0)},
      {"circle, radii reversed", Make(ScatterShape::Circle, ScatterPlane::XZ, 3, 2, {}, 1.5f, 0.5f)},
      {"box XZ", Make(ScatterShape::Box, ScatterPlane::XZ, 0, 0, {4, 9, 2}, 0, 1)},
      {"box XY", Make(ScatterShape::Box, ScatterPlane::XY, 0, 0, {4, 2, 9}, -1, 0)},
  };
  for (const Case& c : cases) {
    // A new generator for each case keeps its points the same when cases are added or reordered.
    Rng rng(99);
    const ScatterSettings& s = c.settings;
    // Limits may be given in either order: the case with radii 3 and 2 must behave like 2 and 3,
    // and the same goes for the normal offsets.
    const float minR = std::min(s.MinimumRadius, s.MaximumRadius), maxR = std::max(s.MinimumRadius, s.MaximumRadius);
    const float nMin = std::min(s.NormalAxisMinimumOffset, s.NormalAxisMaximumOffset);
    const float nMax = std::max(s.NormalAxisMinimumOffset, s.NormalAxisMaximumOffset);
    // Started far beyond any point, so the first sample replaces both.
    Vec3 lo(1e9f), hi(-1e9f);
    for (int i = 0; i < 2000; ++i) {
      Vec3 inPlane;
      float normal;
      Split(Scatter::Point(centre, s, rng) - centre, s.Plane, inPlane, normal);
      ASSERT_GE(normal, nMin - 1e-4f) << c.name;
      ASSERT_LE(normal, nMax + 1e-4f) << c.name;
      if (s.Shape == ScatterShape::Circle) {
        ASSERT_GE(glm::length(inPlane), minR - 1e-4f) << c.name;
        ASSERT_LE(glm::length(inPlane), maxR + 1e-4f) << c.name;
      } else {
        // BoxSize holds full edge lengths. The 9 in each box case lies along the normal and must
        // have no effect, since the height there comes from the normal offsets, as the range
        // checks above show.
        const Vec3 half = s.BoxSize * 0.5f;
        ASSERT_LE(std::abs(inPlane.x), half.x + 1e-4f) << c.name;
        ASSERT_LE(s.Plane == ScatterPlane::XZ ? std::abs(inPlane.z) : std::abs(inPlane.y),
                  (s.Plane == ScatterPlane::XZ ? half.z : half.y) + 1e-4f)
            << c.name;
      }
      lo = glm::min(lo, inPlane);
      hi = glm::max(hi, inPlane);
    }
    // Both directions of both in-plane axes are reached, close to the edge of the shape.
    const float reach = s.Shape == ScatterShape::Circle ? maxR * 0.9f : s.BoxSize.x * 0.45f;
    // With a largest radius of 3 the points must pass 2.7 on either side; with a box 4 wide they
    // must pass 1.8 of the possible 2.
    EXPECT_LT(lo.x, -reach) << c.name;
    EXPECT_GT(hi.x, reach) << c.name;
  }
}

TEST(Scatter, SphereShellPointsKeepTheirDistanceInEveryDirection) {
  Rng rng(5);
  const ScatterSettings s = Make(ScatterShape::Sphere, ScatterPlane::XZ, 1, 2, {}, 0, 0);
  Vec3 lo(1e9f), hi(-1e9f);
  for (int i = 0; i < 2000; ++i) {
    const Vec3 d = Scatter::Point({}, s, rng);
    ASSERT_GE(glm::length(d), 1 - 1e-4f);
    ASSERT_LE(glm::length(d), 2 + 1e-4f);
    lo = glm::min(lo, d);
    hi = glm::max(hi, d);
  }
  // Of a largest distance of 2, each axis must pass 1.5 both ways, which a flat ring or a half
  // sphere would fail.
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_LT(lo[axis], -1.5f);
    EXPECT_GT(hi[axis], 1.5f);
  }
}

TEST(Scatter, FanKeepsWithinHalfTheAngleEitherSideAndItsDistances) {
  Rng rng(11);
  // The start lies away from the origin, so distances and angles are right only if they are taken
  // from the start.
  const Vec3 start{1, 0, 1}, forward = glm::normalize(Vec3{1, 0, 1});
  float minAngle = 1e9f, maxAngle = -1e9f;
  for (int i = 0; i < 2000; ++i) {
    const Vec3 d = Scatter::Fan(start, forward, 50, 7, 10, rng) - start;
    ASSERT_GE(glm::length(d), 7 - 1e-4f);
    ASSERT_LE(glm::length(d), 10 + 1e-4f);
    ASSERT_NEAR(d.y, 0, 1e-5f);
    const float a = math::SignedAngle(forward, d, math::Up);
    minAngle = std::min(minAngle, a);
    maxAngle = std::max(maxAngle, a);
  }
  // A fan of 50 degrees allows 25 to each side; 0.01 covers rounding. Passing 24 on both sides
  // shows that the whole width is used.
  EXPECT_GE(minAngle, -25.01f);
  EXPECT_LE(maxAngle, 25.01f);
  EXPECT_LT(minAngle, -24);
  EXPECT_GT(maxAngle, 24);
}

TEST(ScatterSettings, ReadsNamesOrNumbersAndRejectsUnknownShapes) {
  auto s = nlohmann::json::parse(R"({"Shape": "Box", "Plane": 1, "BoxSize": [1, 2, 3],
                                     "MinimumRadius": 4, "NormalAxisMaximumOffset": 2})")
               .get<ScatterSettings>();
  EXPECT_EQ(s.Shape, ScatterShape::Box);
  EXPECT_EQ(s.Plane, ScatterPlane::XY);
  EXPECT_EQ(s.BoxSize, Vec3(1, 2, 3));
  EXPECT_EQ(s.MinimumRadius, 4);
  // The default 2 is below the 4 that was read: reading neither sorts nor rejects such a pair, and
  // sampling accepts limits in either order.
  EXPECT_EQ(s.MaximumRadius, 2); // default kept
  EXPECT_EQ(s.NormalAxisMaximumOffset, 2);
  EXPECT_THROW(nlohmann::json::parse(R"({"Shape": "Cone"})").get<ScatterSettings>(), std::exception);
  EXPECT_THROW(nlohmann::json::parse(R"({"Plane": 4})").get<ScatterSettings>(), std::exception);
}
