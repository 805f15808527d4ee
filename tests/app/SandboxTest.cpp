#include "app/FrameLoop.h"
#include "app/SandboxMover.h"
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
// The sandbox as the game starts it: one frame stepped, drawn off-screen at the window size.
class SandboxTest : public TestWorld {
protected:
  SceneObject* player = nullptr;
  Camera* camera = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    Input::Reset();
    Screen::Reset();
    ASSERT_TRUE(SandboxMover::Linked());
    ASSERT_TRUE(Templates::LoadScene("sandbox"));
    StepFrames(1);
    player = GetScene().FindByTag("Player");
    camera = Camera::Main();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(camera, nullptr);
  }
  void TearDown() override {
    Input::Reset();
    TestWorld::TearDown();
  }
};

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

  Vec3 at = camera->WorldToScreen(player->GetTransform().Position());
  ASSERT_GT(at.z, 0);
  EXPECT_NEAR(at.x, 270, 30) << "the camera is behind the player, not beside";
  SDL_Color px = target.Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
  EXPECT_TRUE(IsLitShadeOf(px, player->Get<Shape>()->color))
      << "at the player: " << int(px.r) << "," << int(px.g) << "," << int(px.b);
  EXPECT_GT(renderer.Stats().culled, 0) << "nothing of the sandbox lies out of view";
}

TEST_F(SandboxTest, ScreenshotFileHoldsTheFrame) {
  std::string path = (dataDir / "shot.png").string();
  ASSERT_TRUE(WriteScreenshot(*world, path));
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(SandboxTest, HeldKeyWalksThePlayerAlongTheCameraAndTheCameraFollows) {
  const Vec3 start = player->GetTransform().Position();
  const Vec3 cameraStart = camera->GetTransform().Position();
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_W;
  Input::HandleEvent(e);
  StepSeconds(1);
  const Vec3 moved = player->GetTransform().Position() - start;
  EXPECT_NEAR(moved.z, 5.0f, 0.2f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - cameraStart - moved), 0.0f, 1e-3f);
}
