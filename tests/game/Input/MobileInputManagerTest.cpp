/*
 * Tests how the input manager finds or makes its on-screen joystick and turns the stick's
 * direction into movement over the ground. SetUp places a camera, a canvas and a UI manager that
 * knows the canvas; AddManager then adds the manager and steps one frame so that it can settle on
 * a joystick. A test pushes the stick with SetExternalDirection and steps time before it looks at
 * the movement. The last test passes that movement on to a walking character.
 */
#include "game/Input/MobileInputManager.h"

#include "../GameTest.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiCanvas.h"
#include "game/Managers/UIManager.h"

using namespace engine;
using namespace framework;
using namespace game;

namespace {
// A camera looking down at 50 degrees, turned `yaw` degrees about the vertical axis.
const char* kCamera = R"({"name":"MainCamera","tag":"MainCamera","position":[0, 10, -8],
  "components":[{"type":"Camera"}]})";

class MobileInputManagerTest : public GameTest {
protected:
  void SetUp() override {
    GameTest::SetUp();
    camera = Build(kCamera);
    canvas = Build(R"({"name":"UI","components":[{"type":"UiCanvas"}]})");
    GetScene().Create("UIManager").Add<UIManager>()._canvas = canvas->Get<UiCanvas>();
  }
  // The camera stays tilted by 50 degrees, so its forward is not level. The expected movements
  // still have length 1, which means that the tilt must not shorten them.
  void TurnCamera(float yaw) { camera->GetTransform().SetEulerAngles(Vec3(50, yaw, 0)); }
  MobileInputManager* AddManager(const char* prefab = "ui/Joystick") {
    SceneObject& o = GetScene().Create("Input");
    auto& m = o.Add<MobileInputManager>();
    // Has to be set before the frame below, by the end of which the joystick has been found or
    // made.
    m._joystickPrefab = prefab;
    StepFrames(1);
    return &m;
  }
  SceneObject* camera = nullptr;
  SceneObject* canvas = nullptr;
};

void ExpectNear(Vec2 got, Vec2 want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << got.x << "," << got.y;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << got.x << "," << got.y;
}
} // namespace

TEST_F(MobileInputManagerTest, UsesThePlacedJoystickEvenInAHiddenPanel) {
  SceneObject* panel = Build(R"({"name":"Panel","active":false,"children":[{"template":"ui/Joystick"}]})", canvas);
  OnScreenJoystick* placed = panel->GetInChildren<OnScreenJoystick>(true);
  MobileInputManager* input = AddManager();
  EXPECT_EQ(input->CurrentJoystick(), placed);
  // With false the search also counts objects in switched-off panels; otherwise the hidden
  // joystick would give 0.
  EXPECT_EQ(GetScene().FindAll<OnScreenJoystick>(false).size(), 1u) << "no second joystick was made";
}

TEST_F(MobileInputManagerTest, SceneWithoutAJoystickGetsOneInTheCanvas) {
  MobileInputManager* input = AddManager();
  ASSERT_NE(input->CurrentJoystick(), nullptr);
  EXPECT_EQ(input->CurrentJoystick()->Object().Parent(), canvas);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(MobileInputManagerTest, NoJoystickAndNoTemplateIsOneErrorAndNoMovement) {
  MobileInputManager* input = AddManager("");
  EXPECT_EQ(input->CurrentJoystick(), nullptr);
  EXPECT_EQ(log->Count(LogLevel::Error, "_joystickPrefab"), 1);
  // Further frames without a joystick have to leave the movement at zero.
  StepFrames(2);
  ExpectNear(input->PrimaryMovement(), Vec2(0));
}

TEST_F(MobileInputManagerTest, JoystickUpFollowsTheCameraOnTheGroundAndBindMovementDoesNot) {
  MobileInputManager* input = AddManager();
  OnScreenJoystick* stick = input->CurrentJoystick();
  ASSERT_NE(stick, nullptr);
  struct Case {
    float yaw;
    Vec2 up; // world (x, z) of a full push up
  };
  // At yaw 90 the camera's forward turns from +Z to +X, so a push of (0, 1) becomes (1, 0); at 180
  // it becomes (0, -1).
  for (Case c : {Case{0, {0, 1}}, Case{90, {1, 0}}, Case{-90, {-1, 0}}, Case{180, {0, -1}}}) {
    SCOPED_TRACE(c.yaw);
    TurnCamera(c.yaw);
    stick->SetExternalDirection(Vec2(0, 1), true);
    StepFrames(1);
    ExpectNear(input->PrimaryMovement(), c.up);
    // This puts the stick's own direction in place of the turned one, so the result is (0, 1) at
    // each yaw until the next frame turns it again.
    input->BindMovement();
    ExpectNear(input->PrimaryMovement(), Vec2(0, 1));
  }
  // Pushing up cannot show whether the sideways axis is mirrored, so one push to the right is
  // checked too.
  TurnCamera(90);
  stick->SetExternalDirection(Vec2(1, 0), true); // right on screen is the camera's right: world -Z
  StepFrames(1);
  ExpectNear(input->PrimaryMovement(), Vec2(0, -1));
  stick->SetExternalDirection(Vec2(0), false);
  StepFrames(1);
  ExpectNear(input->PrimaryMovement(), Vec2(0));
}

TEST_F(MobileInputManagerTest, KeysAndButtonsAreNotReadByTheGamesInputManager) {
  MobileInputManager* input = AddManager();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  Input::HandleEvent(e);
  StepFrames(2);
  ExpectNear(input->PrimaryMovement(), Vec2(0));
  // No key-up event was sent, so the W key is cleared here from the process-wide input state.
  Input::Reset();
}

TEST_F(MobileInputManagerTest, TheCharacterWalksAlongTheTurnedCameraAndStandsWhenReleased) {
  SceneObject& ground = GetScene().Create("Ground");
  ground.SetLayer(Layers::NameToLayer("Ground"));
  // The box is 1 unit high, so its top lies at y = 0.
  ground.GetTransform().SetPosition(Vec3(0, -0.5f, 0));
  ground.Add<Collider>().SetSize(Vec3(60, 1, 60));
  MobileInputManager* input = AddManager();
  SceneObject* hero = Build(R"({"name":"Hero","layer":"Player","components":[
    {"type":"Character"},{"type":"MotionController"},{"type":"MoveAbility","WalkSpeed":4},
    {"type":"CharacterInputFeed"}]})");
  TurnCamera(90);
  StepFrames(2);
  const Vec3 start = hero->GetTransform().Position();
  input->CurrentJoystick()->SetExternalDirection(Vec2(0, 1), true);
  // A walk speed of 4 for one second gives 4 units, and yaw 90 points them along +X. The tolerance
  // leaves room for getting up to speed.
  StepSeconds(1);
  const Vec3 walked = hero->GetTransform().Position() - start;
  EXPECT_NEAR(walked.x, 4, 0.2f) << "along the camera's forward on the ground";
  EXPECT_NEAR(walked.z, 0, 0.05f);
  input->CurrentJoystick()->SetExternalDirection(Vec2(0), false);
  // The release needs a moment to reach the character; from then on, half a second must not move
  // it.
  StepFrames(2);
  const Vec3 stopped = hero->GetTransform().Position();
  StepSeconds(0.5f);
  EXPECT_NEAR(glm::distance(hero->GetTransform().Position(), stopped), 0, 1e-4f);
}
