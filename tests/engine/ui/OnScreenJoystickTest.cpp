#include "engine/ui/OnScreenJoystick.h"

#include "UiFixture.h"

using namespace engine;

namespace {
// The stick listens over the lower two thirds of a 1080 x 1920 window (one pixel per unit).
class Joystick : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    MakeCanvas("[" +
               UiNode("Stick", R"("AnchorMin": [0, 0], "AnchorMax": [1, 0.6667], "SizeDelta": [0, 0])",
                      R"({"type": "OnScreenJoystick", "Radius": 100, "DeadZone": 0.1})") +
               "]");
    stick = At<OnScreenJoystick>("Stick");
  }
  /// Presses at a pixel and drags by a pixel offset (y down, as the window reports it).
  void Drag(Vec2 pressPixel, Vec2 offsetPixels, int id = 0) {
    ASSERT_TRUE(canvas->PointerDown(id, pressPixel));
    canvas->PointerMove(id, pressPixel + offsetPixels);
  }
  OnScreenJoystick* stick = nullptr;
};

struct StickCase {
  Vec2 offsetPixels;
  Vec2 direction;
};

TEST_F(Joystick, DeadZoneAndClampingShapeTheDirection) {
  const StickCase cases[] = {
      {{0, 0}, {0, 0}},
      {{9, 0}, {0, 0}}, // inside the dead zone
      {{0, 9.5f}, {0, 0}},
      {{11, 0}, {0.11f, 0}}, // just outside it: the raw share
      {{0, -60}, {0, 0.6f}},
      {{0, 60}, {0, -0.6f}}, // up on screen is +y
      {{300, 0}, {1, 0}},
      {{-70.71f, -70.71f}, {-0.7071f, 0.7071f}},
      {{-300, 400}, {-0.6f, -0.8f}}, // clamped to the radius, direction kept
  };
  const Vec2 press{540, 1500};
  for (const StickCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offsetPixels.x << ", " << c.offsetPixels.y);
    Drag(press, c.offsetPixels);
    EXPECT_NEAR(stick->Direction().x, c.direction.x, 1e-3f);
    EXPECT_NEAR(stick->Direction().y, c.direction.y, 1e-3f);
    EXPECT_LE(glm::length(stick->KnobOffset()), 100.001f);
    canvas->PointerUp(0, press + c.offsetPixels);
    EXPECT_EQ(stick->Direction(), Vec2(0));
  }
}

TEST_F(Joystick, TheBaseFloatsToThePressInsideItsAreaOnly) {
  Drag({200, 1700}, {0, 0});
  EXPECT_EQ(stick->BasePosition(), canvas->ScreenToCanvas({200, 1700}));
  canvas->PointerUp(0, {200, 1700});
  EXPECT_NEAR(stick->BasePosition().x, 540, 1e-3f); // back at rest
  // The top third is not the stick's: the press is not taken.
  EXPECT_FALSE(canvas->PointerDown(1, {540, 300}));
  EXPECT_FALSE(stick->IsHeld());
}

TEST_F(Joystick, ASecondFingerDoesNotTakeTheStickOver) {
  Drag({540, 1500}, {50, 0}, 1);
  canvas->PointerDown(2, {100, 1200});
  canvas->PointerMove(2, {100, 1100});
  EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-3f);
  EXPECT_NEAR(stick->Direction().y, 0, 1e-3f);
  canvas->PointerUp(2, {100, 1100});
  EXPECT_TRUE(stick->IsHeld());
  canvas->PointerUp(1, {590, 1500});
  EXPECT_FALSE(stick->IsHeld());
}

TEST_F(Joystick, KeysOrAGamepadOverrideTheTouchWhileActive) {
  Drag({540, 1500}, {0, -50});
  stick->SetExternalDirection({3, 4}, true);
  EXPECT_NEAR(stick->Direction().x, 0.6f, 1e-4f); // capped at length 1
  EXPECT_NEAR(stick->Direction().y, 0.8f, 1e-4f);
  stick->SetExternalDirection({0, 0}, false);
  EXPECT_NEAR(stick->Direction().y, 0.5f, 1e-4f);
  stick->Object().SetActive(false); // switched off mid-press: no stuck direction
  stick->Object().SetActive(true);
  EXPECT_EQ(stick->Direction(), Vec2(0));
}
} // namespace
