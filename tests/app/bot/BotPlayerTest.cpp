#include "app/bot/BotPlayer.h"

#include "engine/render/Camera.h"
#include "engine/ui/OnScreenJoystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiFixture.h"
#include "framework/input/InputSource.h"
#include "framework/pickers/ContactPicker.h"

using namespace engine;
using namespace framework;
using namespace app;

namespace {
// Walks its object along the scene's input manager at 4 m/s: the character's movement, small.
class Walker : public Component {
public:
  const char* TypeName() const override { return "Walker"; }
  void Update() override {
    if (!_input) _input = World::Current()->GetScene().FindFirst<InputSource>();
    if (_input) GetTransform().Translate(_input->PrimaryMovement3D() * 4.0f * Time::Delta());
  }

private:
  Ref<InputSource> _input;
};

// Stands in for the game's results screen: the bot knows it by its type's name.
class ResultsScreenStandIn : public Component {
public:
  const char* TypeName() const override { return BotEyes::ResultsScreenType; }
};

// A small scene played by the bot: the player walks where the input manager says, the input
// manager reads an on-screen joystick over the lower two thirds of the screen, and a results
// screen with a continue button waits hidden over everything.
class BotPlayerTest : public UiFixture {
protected:
  SceneObject* player = nullptr;
  OnScreenJoystick* stick = nullptr;
  SceneObject* screen = nullptr;
  int continues = 0;

  void SetUp() override {
    UiFixture::SetUp();
    MakeCanvas("[" +
               UiNode("Stick", R"("AnchorMin": [0, 0], "AnchorMax": [1, 0.6667], "SizeDelta": [0, 0])",
                      R"({"type": "OnScreenJoystick"})") +
               "," +
               UiNode("Results", R"("AnchorMin": [0, 0], "AnchorMax": [1, 1], "SizeDelta": [0, 0])",
                      R"({"type": "UiImage"})",
                      UiNode("ContinueButton", R"("SizeDelta": [400, 150])", R"({"type": "UiButton"})")) +
               "]");
    stick = At<OnScreenJoystick>("Stick");
    screen = Obj("Results");
    screen->Add<ResultsScreenStandIn>();
    screen->SetActive(false);
    At<UiButton>("Results/ContinueButton")->AddListener([this] { ++continues; });

    SceneObject& input = GetScene().Create("Input");
    input.Add<InputSource>().SetMovementProvider(
        [s = Ref<OnScreenJoystick>(stick)] { return s ? s->Direction() : Vec2(0); });
    player = &GetScene().Create("Player");
    player->SetTag("Player");
    player->Add<Walker>();
    GetScene().Create("Bot").Add<BotPlayer>();
  }
  const BotPlayer& Bot() { return *Find<BotPlayer>(); }
  float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }
};
} // namespace

TEST_F(BotPlayerTest, WalksToAPickupWithAFingerOnTheJoystickAndStandsOnIt) {
  SceneObject& pickup = GetScene().Create("Scrap");
  pickup.Add<ContactPicker>();
  pickup.GetTransform().SetPosition({-4, 0, 3});
  bool held = false;
  for (int i = 0; i < 60 && !held; ++i) {
    StepFrames(1);
    held = stick->IsHeld();
  }
  EXPECT_TRUE(held) << "the finger presses the stick";
  StepSeconds(3);
  EXPECT_LT(FlatDistance(player->GetTransform().Position(), pickup.GetTransform().Position()), 0.5f);
  EXPECT_EQ(Bot().Brain().State(), BotState::Gather);
  StepFrames(10);
  EXPECT_FALSE(stick->IsHeld()) << "standing on it means letting go";

  pickup.SetActive(false); // taken
  StepSeconds(0.5);
  EXPECT_EQ(Bot().Brain().State(), BotState::Roam);
  EXPECT_TRUE(stick->IsHeld()) << "off along the route again";
  EXPECT_EQ(continues, 0);
}

TEST_F(BotPlayerTest, TapsTheResultsScreensContinueOnceAndWaitsOutTheRefill) {
  StepSeconds(1);
  screen->SetActive(true);
  StepSeconds(3);
  EXPECT_EQ(continues, 1) << "one tap, through the canvas, on the continue button";
  EXPECT_EQ(Bot().Brain().State(), BotState::Confirm);
  EXPECT_FALSE(stick->IsHeld());

  screen->SetActive(false);
  StepSeconds(1);
  EXPECT_EQ(Bot().Brain().State(), BotState::Refilling);
  StepSeconds(4);
  EXPECT_EQ(Bot().Brain().State(), BotState::Roam);
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

// This map has no camp: no day can end. After five game minutes the bot says so, once, and why.
TEST_F(BotPlayerTest, ADayThatDoesNotEndIsOneWarningSayingWhy) {
  StepSeconds(290);
  EXPECT_EQ(log->Count(LogLevel::Warning, "Bot: day"), 0);
  StepSeconds(120);
  EXPECT_EQ(log->Count(LogLevel::Warning, "Bot: day 1 has not ended after 300 game seconds: state roam"), 1);
  EXPECT_EQ(log->Count(LogLevel::Warning, "the map shows no refill area"), 1);
}

TEST_F(BotPlayerTest, NeverPressesAButtonThatLiesOverTheJoystick) {
  // A button over the whole stick area, added after it so that it is on top.
  Build(UiNode("Cover", R"("AnchorMin": [0, 0], "AnchorMax": [1, 0.6667], "SizeDelta": [0, 0])",
               R"({"type": "UiButton"})"),
        root);
  int covered = 0;
  At<UiButton>("Cover")->AddListener([&] { ++covered; });
  const Vec3 start = player->GetTransform().Position();
  StepSeconds(2);
  EXPECT_EQ(covered, 0);
  EXPECT_FALSE(stick->IsHeld());
  EXPECT_EQ(player->GetTransform().Position(), start);
  EXPECT_EQ(log->Count(LogLevel::Warning, "joystick cannot be pressed"), 1) << "said once, not every frame";
}

class BotHandsTest : public TestWorld {};

// The input manager turns the stick by the camera's yaw; the bot's stick must come out along
// the ground direction it wants, whichever way the camera looks.
TEST_F(BotHandsTest, TheStickUndoesTheCameraTurn) {
  SceneObject& camObj = GetScene().Create("Camera");
  Camera& camera = camObj.Add<Camera>();
  InputSource& input = GetScene().Create("Input").Add<InputSource>();
  input.SetCamera(&camera, true);
  BotHands hands;
  hands.Steer(Vec3(0)); // finds the input manager
  const Vec3 wanted[] = {{0, 0, 1}, {1, 0, 0}, {-0.6f, 0, 0.8f}, {0.3f, 0, -2}};
  for (float yaw : {0.0f, 45.0f, 90.0f, 180.0f, 250.0f}) {
    camObj.GetTransform().SetEulerAngles({55, yaw, 0}); // looking down at the ground
    for (Vec3 g : wanted) {
      SCOPED_TRACE(testing::Message() << "yaw " << yaw << ", ground " << g.x << ", " << g.z);
      const Vec2 stick = hands.StickFor(g);
      EXPECT_NEAR(glm::length(stick), 1.0f, 1e-4f);
      const Vec2 walked = glm::normalize(input.ApplyCameraRotation(stick));
      const Vec2 goal = glm::normalize(Vec2(g.x, g.z));
      EXPECT_NEAR(walked.x, goal.x, 1e-4f);
      EXPECT_NEAR(walked.y, goal.y, 1e-4f);
    }
  }
  EXPECT_EQ(hands.StickFor(Vec3(0)), Vec2(0));
}
