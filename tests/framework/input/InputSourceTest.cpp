/*
 * Checks how a two-dimensional push turns into movement on the ground, seen from a camera. A push
 * comes from the test directly, from key events sent into the shared Input state, or from a
 * provider function that is read as frames are stepped. The source keeps the raw push and offers a
 * 3D form, turned by the camera when it is camera relative.
 */
#include "framework/input/InputSource.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "support/TestWorld.h"

#include <nlohmann/json.hpp>

using namespace engine;
using namespace framework;

namespace {
using json = nlohmann::json;

class InputSourceTest : public TestWorld {
protected:
  Camera* camera = nullptr;
  InputSource* source = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    // Input is shared by the whole process, so it is cleared before and after each test; a key
    // left down would otherwise move the next test's source.
    Input::Reset();
  }
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
  }
  // The fields are taken by value, so adding the type leaves the caller's object alone. One frame
  // runs after both objects exist and before the test uses them.
  void Make(Vec3 cameraEuler, json sourceFields = json::object()) {
    camera = Build(json{{"name", "Cam"},
                        {"tag", "MainCamera"},
                        {"position", {0, 10, -8}},
                        {"rotation", cameraEuler},
                        {"components", {{{"type", "Camera"}}}}})
                 ->Get<Camera>();
    sourceFields["type"] = "InputSource";
    source = Build(json{{"name", "Input"}, {"components", {sourceFields}}})->Get<InputSource>();
    StepFrames(1);
  }
  static void Key(SDL_Scancode k, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = k;
    Input::HandleEvent(e);
  }
};

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}
} // namespace

TEST_F(InputSourceTest, PushingUpFollowsTheCamerasForwardOnTheGround) {
  // At yaw 90 the camera's forward lies along +X and its right along -Z, so a push of (1, 0) gives
  // (0, 0, -1). The 50 degree pitch must not shorten the result, and a half push stays half as
  // long.
  struct Case {
    float yaw;
    Vec2 push;
    Vec3 expected;
  } cases[] = {
      {0, {0, 1}, {0, 0, 1}},   {0, {1, 0}, {1, 0, 0}},    {90, {0, 1}, {1, 0, 0}},
      {90, {1, 0}, {0, 0, -1}}, {180, {0, 1}, {0, 0, -1}}, {-90, {0, 0.5f}, {-0.5f, 0, 0}},
  };
  Make({50, 0, 0});
  for (const Case& c : cases) {
    camera->GetTransform().SetRotation(math::Euler(50, c.yaw, 0));
    source->SetPrimaryMovement(c.push);
    ExpectNear(source->PrimaryMovement3D(), c.expected, fmt::format("yaw {} push {},{}", c.yaw, c.push.x, c.push.y));
  }
}

TEST_F(InputSourceTest, KeysDriveTheMovementEachFrameThroughTheMainCamera) {
  Make({50, 90, 0});
  Key(SDL_SCANCODE_W, true);
  StepFrames(1);
  ExpectNear(source->PrimaryMovement3D(), {1, 0, 0}, "camera turned 90 degrees, W held");
  Key(SDL_SCANCODE_W, false);
  StepFrames(1);
  EXPECT_EQ(source->PrimaryMovement(), Vec2(0));
}

TEST_F(InputSourceTest, CameraLookingStraightDownTurnsByItsUp) {
  // Looking straight down, forward has no part on the ground to follow. The camera's up does: with
  // yaw 90 it points along +X.
  Make({90, 90, 0});
  source->SetPrimaryMovement({0, 1});
  ExpectNear(source->PrimaryMovement3D(), {1, 0, 0}, "top of the screen");
}

TEST_F(InputSourceTest, ExternalProviderAndPlainModeAreTakenAsGiven) {
  Make({50, 90, 0}, {{"provider", "external"}, {"cameraRelative", false}});
  Key(SDL_SCANCODE_W, true);
  StepFrames(1);
  EXPECT_EQ(source->PrimaryMovement(), Vec2(0)) << "keys reached an external provider";
  source->SetMovementProvider([] { return Vec2(0.25f, 0.5f); });
  StepFrames(1);
  EXPECT_EQ(source->PrimaryMovement(), Vec2(0.25f, 0.5f));
  // From here the same push is turned: at yaw 90, 0.5 forward becomes +0.5 in X and 0.25 right
  // becomes -0.25 in Z.
  source->SetCamera(camera, true);
  StepFrames(1);
  ExpectNear(source->PrimaryMovement3D(), {0.5f, 0, -0.25f}, "turned once the camera is set");
}

TEST_F(InputSourceTest, UnknownProviderIsLoggedAndKeysAreUsed) {
  Make({50, 0, 0}, {{"provider", "telepathy"}});
  EXPECT_EQ(log->Count(LogLevel::Error, "telepathy"), 1);
  EXPECT_EQ(source->provider, InputSource::Provider::Keys);
}
