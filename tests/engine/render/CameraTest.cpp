/*
 * Checks a camera's mapping between world and screen in both directions, its box visibility test
 * and the choice of the main camera. Cameras are built from JSON nodes, so tag, pose and field of
 * view arrive the way scene data does. Screen y grows downwards from the top, and the z of a
 * projected point is its depth, negative behind the camera. Expected pixels rely on a 540 x 960
 * screen, except in the test that sets other sizes.
 */
#include "engine/render/Camera.h"

#include "engine/render/Screen.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

using namespace engine;

namespace {
struct Pose {
  Vec3 position;
  Vec3 euler;
};

class CameraTest : public TestWorld {
protected:
  Camera* MakeCamera(const Pose& pose, const std::string& tag = "MainCamera", float fov = 60) {
    // The extra pair of braces around the component matters: it makes "components" an array
    // holding one object, where a pair less would make it the object itself.
    nlohmann::json node = {{"name", "Cam"},
                           {"tag", tag},
                           {"position", pose.position},
                           {"rotation", pose.euler},
                           {"components", {{{"type", "Camera"}, {"fieldOfView", fov}}}}};
    return Build(node)->Get<Camera>();
  }
};

void ExpectNear(const Vec3& a, const Vec3& b, float eps, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, eps) << what;
  EXPECT_NEAR(a.y, b.y, eps) << what;
  EXPECT_NEAR(a.z, b.z, eps) << what;
}
} // namespace

TEST_F(CameraTest, PointsOnAScreenRayProjectBackToTheirPixel) {
  const Pose poses[] = {{{0, 0, 0}, {0, 0, 0}}, {{0, 11.7f, -9}, {50, 0, 0}}, {{5, 3, 7}, {20, 135, 10}}};
  const Vec2 pixels[] = {{270, 480}, {0, 0}, {539, 959}, {100, 800}};
  for (const Pose& pose : poses) {
    Camera* cam = MakeCamera(pose);
    for (Vec2 px : pixels) {
      Ray ray = cam->ScreenToRay(px);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4f);
      float lastDepth = 0;
      for (float t : {1.0f, 10.0f, 80.0f}) {
        // Points further along one ray must land on the same pixel with growing depth, which ties
        // ScreenToRay and WorldToScreen together as inverses.
        Vec3 s = cam->WorldToScreen(ray.GetPoint(t));
        EXPECT_NEAR(s.x, px.x, 0.05f) << "t=" << t;
        EXPECT_NEAR(s.y, px.y, 0.05f) << "t=" << t;
        EXPECT_GT(s.z, lastDepth);
        lastDepth = s.z;
      }
    }
    // Destruction is deferred until the flush, so without it the cameras of earlier poses would
    // still exist in the next round.
    Destroy(&cam->Object());
    world->FlushDestroyed();
  }
}

TEST_F(CameraTest, ScreenAxesFollowTheWorldsHandedness) {
  // Looking north (+Z) from the origin: east (+X) is on the right, up is at the top (small y).
  Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}});
  ExpectNear(cam->WorldToScreen({0, 0, 10}), {270, 480, 10}, 1e-3f, "ahead");
  EXPECT_GT(cam->WorldToScreen({3, 0, 10}).x, 270);
  EXPECT_LT(cam->WorldToScreen({0, 3, 10}).y, 480);
  EXPECT_LT(cam->WorldToScreen({0, 0, -10}).z, 0) << "behind has negative depth";
  ExpectNear(cam->ViewportToRay({0.5f, 0.5f}).direction, {0, 0, 1}, 1e-5f, "centre ray");

  // Pitched down 90 degrees: the centre ray points straight down.
  cam->GetTransform().SetRotation(math::Euler(90, 0, 0));
  ExpectNear(cam->ViewportToRay({0.5f, 0.5f}).direction, {0, -1, 0}, 1e-5f, "down");
}

TEST_F(CameraTest, ScreenSizeComesFromScreenUnlessSetOnTheCamera) {
  Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}});
  Screen::SetSize(800, 600);
  EXPECT_NEAR(cam->WorldToScreen({0, 0, 5}).x, 400, 1e-3f);
  cam->SetScreenSize({200, 100});
  ExpectNear(cam->WorldToScreen({0, 0, 5}), {100, 50, 5}, 1e-3f, "override");
  EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
  // A zero size removes the camera's override, and the centre returns to that of the 800 x 600
  // screen, y = 300.
  cam->SetScreenSize({0, 0});
  EXPECT_NEAR(cam->WorldToScreen({0, 0, 5}).y, 300, 1e-3f);
  // The screen size is static and outlives the camera, so it is put back for whatever runs next.
  Screen::Reset();
}

TEST_F(CameraTest, FrustumKeepsBoxesInsideOrCrossingAndDropsBoxesOutside) {
  Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}});
  cam->farClip = 100;
  // The field of view of 60 degrees is vertical, and the width follows from the aspect of 540 /
  // 960. At depth 11 the half width is tan(30) * 0.5625 * 11, about 3.6, so a box ending at x = -4
  // is out. With a square view it would be about 6.4 and the box would show.
  struct Case {
    const char* what;
    Vec3 min, max;
    bool visible;
  } cases[] = {
      {"inside", {-1, -1, 9}, {1, 1, 11}, true},
      {"crossing the left edge", {-30, -1, 9}, {-2, 1, 11}, true},
      {"just left of the portrait view", {-30, -1, 9}, {-4, 1, 11}, false},
      {"crossing the near plane", {-1, -1, -5}, {1, 1, 5}, true},
      {"crossing the far plane", {-1, -1, 90}, {1, 1, 120}, true},
      {"around the camera", {-50, -50, -50}, {50, 50, 50}, true},
      {"corners given in any order", {1, 1, 11}, {-1, -1, 9}, true},
      {"behind", {-1, -1, -12}, {1, 1, -10}, false},
      {"left of the view", {-30, -1, 9}, {-20, 1, 11}, false},
      {"above the view", {-1, 20, 9}, {1, 30, 11}, false},
      {"beyond the far plane", {-1, -1, 101}, {1, 1, 110}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(cam->IsVisible(c.min, c.max), c.visible) << c.what;
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraElseTheFirstCamera) {
  // With no camera at all the result is null, so callers have to allow for that.
  EXPECT_EQ(Camera::Main(), nullptr);
  Camera* plain = MakeCamera({{0, 0, 0}, {0, 0, 0}}, "Untagged");
  EXPECT_EQ(Camera::Main(), plain);
  Camera* tagged = MakeCamera({{0, 0, 0}, {0, 0, 0}}, "MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);
  // A disabled camera loses its claim despite its tag, and the untagged one takes over until it is
  // enabled again.
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), plain);
  tagged->SetEnabled(true);
  Destroy(&tagged->Object());
  world->FlushDestroyed();
  EXPECT_EQ(Camera::Main(), plain);
}

TEST_F(CameraTest, OutOfRangeSettingsAreLoggedAndClamped) {
  // A field of view of 0 would make the projection divide by tan(0) = 0; the clamp to at least 1
  // degree keeps the projected point finite.
  Camera* cam = MakeCamera({{0, 0, 0}, {0, 0, 0}}, "MainCamera", 0);
  EXPECT_EQ(log->Count(LogLevel::Error, "fieldOfView"), 1);
  EXPECT_GE(cam->fieldOfView, 1.0f);
  EXPECT_TRUE(std::isfinite(cam->WorldToScreen({0, 0, 10}).x));
}
