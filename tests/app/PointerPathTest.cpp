/*
 * Sends mouse events through the app's pointer path and checks who receives them: the topmost UI
 * element, the joystick beneath it, or the world behind the UI. The fixture puts one button over
 * the joystick's area and registers a listener that stands for the world, so a press shows up as a
 * name in clicked, as a held joystick or as a count in behind. The last test holds a single drag
 * throughout and follows it from the stick's direction to the player's walk.
 */
#include "SandboxFixture.h"
#include "engine/input/PointerListener.h"
#include "engine/ui/UiButton.h"

#include <string>
#include <vector>

using namespace engine;
using namespace app;

namespace {
// What lies behind the UI: it records the presses that reach it.
struct WorldListener : PointerListener {
  int presses = 0;
  // Counts the press and then returns true, as a listener that takes it.
  bool OnPointerDown(int, Vec2) override { return ++presses, true; }
  bool OnPointerMove(int, Vec2) override { return true; }
  bool OnPointerUp(int, Vec2) override { return true; }
};

class PointerPathTest : public SandboxFixture {
protected:
  void SetUp() override {
    // The base set-up must come first: it resets the input and finds the canvas that the button is
    // attached to.
    SandboxFixture::SetUp();
    Input::AddPointerListener(&behind);
    // A button over the joystick's area, added after the joystick so it lies on top of it.
    AddButton(canvas->Object(), "Over", Vec2(800, 300));
  }
  void TearDown() override {
    // Input was given the address of a member of this fixture, so it has to be removed before the
    // fixture dies.
    Input::RemovePointerListener(&behind);
    SandboxFixture::TearDown();
  }
  // With both anchors at (0, 0) the position counts from the parent's corner, so the same point
  // can be given to AddButton and to Tap.
  void AddButton(SceneObject& parent, const std::string& name, Vec2 at) {
    SceneObject* b = Build(nlohmann::json{{"name", name},
                                          {"components",
                                           {{{"type", "UiRect"},
                                             {"AnchorMin", {0, 0}},
                                             {"AnchorMax", {0, 0}},
                                             {"AnchoredPosition", {at.x, at.y}},
                                             {"SizeDelta", {160, 160}}},
                                            {{"type", "UiImage"}},
                                            {{"type", "UiButton"}}}}},
                           &parent);
    // The name is captured by copy because the listener outlives this call.
    b->Get<UiButton>()->AddListener([this, name] { clicked.push_back(name); });
  }
  // No frame is stepped here: the tests look at the outcome straight away, so the events have to
  // be delivered while they are being handled.
  void Tap(Vec2 canvasPoint) {
    Mouse(SDL_MOUSEBUTTONDOWN, Pixel(canvasPoint));
    Mouse(SDL_MOUSEBUTTONUP, Pixel(canvasPoint));
  }
  WorldListener behind;
  // Names in the order of the clicks, so a test can tell which of two overlapping buttons took
  // each tap.
  std::vector<std::string> clicked;
};
} // namespace

TEST_F(PointerPathTest, TapsReachTheTopmostElementAndOnlyTheRestReachTheWorld) {
  Tap(Vec2(800, 300));
  EXPECT_EQ(clicked, std::vector<std::string>{"Over"}) << "the button on top of the joystick area";
  EXPECT_FALSE(joystick->IsHeld());
  EXPECT_EQ(behind.presses, 0);

  // Far enough left of the button at x = 800 to miss it, but still in the joystick's area, which
  // holds the press until the release.
  Mouse(SDL_MOUSEBUTTONDOWN, Pixel(Vec2(300, 400)));
  EXPECT_TRUE(joystick->IsHeld()) << "beside the button the joystick takes the press";
  Mouse(SDL_MOUSEBUTTONUP, Pixel(Vec2(300, 400)));
  EXPECT_FALSE(joystick->IsHeld());
  EXPECT_EQ(behind.presses, 0);

  Tap(Vec2(540, 1700)); // above the joystick's area nothing of the UI is there
  EXPECT_EQ(behind.presses, 1);
  EXPECT_EQ(clicked.size(), 1u);
}

TEST_F(PointerPathTest, ALaterCanvasIsOnTopOfTheSceneCanvas) {
  SceneObject* popup = Build(R"({"name":"Popup","components":[{"type":"UiCanvas"}]})");
  // The same spot as the button "Over", so nothing but the order of the canvases decides who gets
  // the tap.
  AddButton(*popup, "Popup", Vec2(800, 300));
  Tap(Vec2(800, 300));
  EXPECT_EQ(clicked, std::vector<std::string>{"Popup"});
  // A hidden canvas must not swallow presses: the same tap now falls through to the button below.
  popup->SetActive(false);
  Tap(Vec2(800, 300));
  EXPECT_EQ(clicked, (std::vector<std::string>{"Popup", "Over"}));
}

TEST_F(PointerPathTest, DragInsideTheDeadZoneStandsAndBeyondItWalksAlongTheCamera) {
  const Vec2 press(300, 400);
  const float radius = joystick->Radius;
  Mouse(SDL_MOUSEBUTTONDOWN, Pixel(press));
  // Six tenths of the way to the rim of the dead zone. It is worked out from the joystick's own
  // values, so retuning them does not break the test.
  Mouse(SDL_MOUSEMOTION, Pixel(press + Vec2(0, radius * joystick->DeadZone * 0.6f)));
  Frames(2);
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  const Vec3 still = PlayerPosition();
  Seconds(0.5f);
  EXPECT_NEAR(glm::distance(PlayerPosition(), still), 0, 1e-3f) << "inside the dead zone";

  Mouse(SDL_MOUSEMOTION, Pixel(press + Vec2(0, radius)));
  Frames(1);
  EXPECT_NEAR(joystick->Direction().y, 1, 0.02f);
  Vec3 start = PlayerPosition();
  Seconds(0.5f);
  Vec3 walked = PlayerPosition() - start;
  // At the 5 units per second that the sandbox test measures, half a second covers 2.5; the bound
  // of 2 leaves room for setting off.
  EXPECT_GT(walked.z, 2.0f) << "pushed up with the camera looking along +Z";
  EXPECT_NEAR(walked.x, 0, 0.05f);

  // The gameplay camera turns a quarter about the vertical axis: up on the stick follows it.
  GetScene().Find("GameplayCamera")->GetTransform().SetEulerAngles(Vec3(50, 90, 0));
  // The stick is still held as before, so the direction has to be worked out anew from the camera
  // while walking. The camera's 50 degree pitch must not shorten the walk.
  Frames(2);
  start = PlayerPosition();
  Seconds(0.5f);
  walked = PlayerPosition() - start;
  EXPECT_GT(walked.x, 2.0f) << "along the camera's forward on the ground";
  EXPECT_NEAR(walked.z, 0, 0.05f);
  Mouse(SDL_MOUSEBUTTONUP, Pixel(press + Vec2(0, radius)));
  Frames(1);
  EXPECT_EQ(joystick->Direction(), Vec2(0));
}
