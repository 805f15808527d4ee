#include "SandboxFixture.h"
#include "app/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Lighting.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Shape.h"
#include "engine/scene/Templates.h"
#include "support/TestWorld.h"

#include <cstdlib>

namespace {
using SandboxTest = SandboxFixture;

bool Near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The pixel is `color` under some light between ambient and full.
bool IsLitShadeOf(SDL_Color px, const Vec4& color) {
  float k = px.b / (color.b * 255.0f);
  auto close = [&](Uint8 got, float channel) { return std::abs(got - channel * 255.0f * k) <= 3.0f; };
  return k >= Lighting::Ambient - 0.02f && k <= 1.01f && close(px.r, color.r) && close(px.g, color.g);
}
} // namespace

TEST_F(SandboxTest, FrameShowsTheGroundBelowAndThePlayerWhereTheCameraProjectsIt) {
  EXPECT_EQ(log->Count(LogLevel::Error), 0) << (log->lines.empty() ? "" : log->lines[0].text);
  OffscreenTarget target(Screen::Width(), Screen::Height());
  ASSERT_TRUE(target.Valid());
  Renderer renderer;
  renderer.Render(target, *world);

  const Vec4 ground = GetScene().Find("Ground")->Get<Shape>()->color;
  const SDL_Color groundLit = Lighting::Shade(ground, {0, 1, 0});
  for (int dx : {-60, 0, 60}) {
    SDL_Color px = target.Pixel(270 + dx, 900);
    EXPECT_TRUE(Near(px, groundLit, 2)) << "centre-bottom " << dx << ": " << int(px.r) << "," << int(px.g) << ","
                                        << int(px.b);
  }

  Vec3 at = camera->WorldToScreen(player->GetTransform().Position() + Vec3(0, 1, 0));
  ASSERT_GT(at.z, 0);
  EXPECT_NEAR(at.x, 270, 30) << "the camera is behind the player, not beside";
  SDL_Color px = target.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(IsLitShadeOf(px, player->FindChild("Model")->Get<Shape>()->color))
      << "at the player: " << int(px.r) << "," << int(px.g) << "," << int(px.b);
  EXPECT_GT(renderer.Stats().culled, 0) << "nothing of the sandbox lies out of view";
}

TEST_F(SandboxTest, ScreenshotFileHoldsTheFrame) {
  std::string path = (dataDir / "shot.png").string();
  ASSERT_TRUE(WriteScreenshot(*world, path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(SandboxTest, HeldKeyWalksThePlayerAlongTheCameraAndTheCameraFollows) {
  const Vec3 start = PlayerPosition();
  const Vec3 cameraStart = camera->GetTransform().Position();
  Key(SDL_SCANCODE_W, true);
  Seconds(1);
  const Vec3 moved = PlayerPosition() - start;
  EXPECT_NEAR(moved.z, 5.0f, 0.25f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - cameraStart - moved), 0.0f, 1e-3f);
  EXPECT_GT(player->FindChild("Model")->GetTransform().Forward().z, 0.99f) << "facing the way it walks";
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_D, true); // right on screen: +X with the camera looking along +Z
  Seconds(0.5f);
  EXPECT_GT(PlayerPosition().x - start.x, 2.0f);
  Key(SDL_SCANCODE_D, false);
  Frames(2);
  const Vec3 stopped = PlayerPosition();
  Seconds(0.3f);
  EXPECT_NEAR(glm::distance(PlayerPosition(), stopped), 0, 1e-4f) << "keys up: the survivor stands";
}

TEST_F(SandboxTest, WallsStopTheSurvivor) {
  Key(SDL_SCANCODE_S, true); // south wall at z = -30, 0.5 thick
  Seconds(8);
  EXPECT_GT(PlayerPosition().z, -29.6f);
  EXPECT_LT(PlayerPosition().z, -28.5f);
}

TEST_F(SandboxTest, KeysHideTheStickAndATouchBringsItBack) {
  OffscreenTarget target(Screen::Width(), Screen::Height());
  Renderer renderer;
  renderer.Render(target, *world); // lays the canvas out, so the stick knows where it rests
  const Vec2 rest = canvas->CanvasToScreen(joystick->BasePosition());
  auto stickPixel = [&] {
    renderer.Render(target, *world);
    return target.Pixel(static_cast<int>(rest.x), static_cast<int>(rest.y));
  };
  const SDL_Color shown = stickPixel();
  Key(SDL_SCANCODE_A, true);
  Frames(1);
  EXPECT_NEAR(joystick->Direction().x, -1, 1e-4f) << "the key steers through the stick";
  const SDL_Color hidden = stickPixel();
  EXPECT_FALSE(Near(shown, hidden, 4)) << "the stick is not drawn while keys are used";
  Key(SDL_SCANCODE_A, false);
  Mouse(SDL_MOUSEBUTTONDOWN, rest);
  Mouse(SDL_MOUSEBUTTONUP, rest);
  Frames(1);
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  EXPECT_TRUE(Near(stickPixel(), shown, 4)) << "back after a touch";
}
