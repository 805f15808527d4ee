/*
 * Draws the sandbox off-screen and compares single pixels, positions and label texts with what the
 * scene should show. Expected colours come from the scene's own shapes and lighting, and expected
 * places from the camera's projection or the canvas layout, so a test samples where an object
 * ought to be. The movement tests hold keys and measure the distance walked over a set time. The
 * HUD test writes an inventory file before the scene loads and then looks for its numbers on
 * screen.
 */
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
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <fstream>

using namespace engine;
using namespace app;

namespace {
using SandboxTest = SandboxFixture;

// Compares channel by channel and ignores alpha. The channels are promoted to int before
// subtraction, so a negative difference does not wrap.
bool Near(SDL_Color a, SDL_Color b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The pixel is `color` under some light between ambient and full.
bool IsLitShadeOf(SDL_Color px, const Vec4& color) {
  // The light is worked out from blue, and red and green must then agree with it: blue 0.8 seen as
  // 102 gives k = 0.5, so a red of 0.4 should be near 51. The colour needs some blue, since it is
  // the divisor.
  float k = px.b / (color.b * 255.0f);
  auto close = [&](Uint8 got, float channel) { return std::abs(got - channel * 255.0f * k) <= 3.0f; };
  // The small margins at both ends allow for channels rounded to whole numbers.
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
  // The ground faces straight up, so its shade is computed with the normal (0, 1, 0).
  const SDL_Color groundLit = Lighting::Shade(ground, {0, 1, 0});
  for (int dx : {-60, 0, 60}) {
    SDL_Color px = target.Pixel(270 + dx, 900);
    EXPECT_TRUE(Near(px, groundLit, 2)) << "centre-bottom " << dx << ": " << int(px.r) << "," << int(px.g) << ","
                                        << int(px.b);
  }

  // One unit above the player's position, so the sample falls on the body and not at the feet.
  Vec3 at = camera->WorldToScreen(player->GetTransform().Position() + Vec3(0, 1, 0));
  // A point behind the camera has no usable screen position, so this is checked before x and y
  // are.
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
  // The size bound rejects a file that exists but holds next to no image data.
  EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

TEST_F(SandboxTest, HeldKeyWalksThePlayerAlongTheCameraAndTheCameraFollows) {
  const Vec3 start = PlayerPosition();
  const Vec3 cameraStart = camera->GetTransform().Position();
  Key(SDL_SCANCODE_W, true);
  Seconds(1);
  const Vec3 moved = PlayerPosition() - start;
  // One second of walking at 5 units per second, give or take the start.
  EXPECT_NEAR(moved.z, 5.0f, 0.25f);
  EXPECT_NEAR(moved.x, 0.0f, 1e-3f);
  // The camera must have moved by exactly what the player moved, so its offset stays the same.
  EXPECT_NEAR(glm::length(camera->GetTransform().Position() - cameraStart - moved), 0.0f, 1e-3f);
  EXPECT_GT(player->FindChild("Model")->GetTransform().Forward().z, 0.99f) << "facing the way it walks";
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_D, true); // right on screen: +X with the camera looking along +Z
  Seconds(0.5f);
  EXPECT_GT(PlayerPosition().x - start.x, 2.0f);
  Key(SDL_SCANCODE_D, false);
  // Two frames let the key release take effect before the resting position is noted.
  Frames(2);
  const Vec3 stopped = PlayerPosition();
  Seconds(0.3f);
  EXPECT_NEAR(glm::distance(PlayerPosition(), stopped), 0, 1e-4f) << "keys up: the survivor stands";
}

TEST_F(SandboxTest, WallsStopTheSurvivor) {
  Key(SDL_SCANCODE_S, true); // south wall at z = -30, 0.5 thick
  // At 5 units per second, 8 s would cover 40 units, more than the 30 from the middle to the wall.
  // The upper bound shows that the player did reach it, the lower one that it did not pass
  // through.
  Seconds(8);
  EXPECT_GT(PlayerPosition().z, -29.6f);
  EXPECT_LT(PlayerPosition().z, -28.5f);
}

TEST_F(SandboxTest, KeysHideTheStickAndATouchBringsItBack) {
  OffscreenTarget target(Screen::Width(), Screen::Height());
  Renderer renderer;
  renderer.Render(target, *world); // lays the canvas out, so the stick knows where it rests
  const Vec2 rest = canvas->CanvasToScreen(joystick->BasePosition());
  // Draws a new frame for each sample, since the target keeps the old picture until it is rendered
  // again.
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
  // The touch lands on the resting spot itself, so the stick comes back at the pixel sampled
  // before and the two colours can be compared.
  Mouse(SDL_MOUSEBUTTONDOWN, rest);
  Mouse(SDL_MOUSEBUTTONUP, rest);
  Frames(1);
  EXPECT_EQ(joystick->Direction(), Vec2(0));
  EXPECT_TRUE(Near(stickPixel(), shown, 4)) << "back after a touch";
}

namespace {
// A player who comes back with caps and three kinds of resources in the bag.
class SandboxHudTest : public SandboxFixture {
protected:
  // The file has to be there before the scene loads, since the inventory starts from it. The
  // stream is a temporary, so it is flushed and closed at the end of its statement.
  void BeforeLoad() override {
    std::filesystem::create_directories(dataDir / "Saves");
    std::ofstream(dataDir / "Saves" / "Inventory.inventory") << R"({"CurrentBottleCaps": 1250, "SerializedResources": [
      {"ResourceId": "Scrap", "Quantity": 12}, {"ResourceId": "Food", "Quantity": 3},
      {"ResourceId": "Pharma", "Quantity": 7}]})";
  }
  // The last argument is a fraction of the element's box, with (0.5, 0.5) as its middle. A wrong
  // path fails the test and returns a zero colour, so the remaining checks still run.
  SDL_Color At(const OffscreenTarget& t, const char* path, Vec2 at = Vec2(0.5f)) {
    SceneObject* o = canvas->Object().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    if (!o) return {};
    const Vec2 px = canvas->CanvasToScreen(o->Get<UiRect>()->Rect().At(at));
    return t.Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
  }
};

// A plain sum of the channels, from 0 to 765, good enough to tell darker from lighter.
int Brightness(SDL_Color c) { return c.r + c.g + c.b; }
} // namespace

TEST_F(SandboxHudTest, ScreenshotShowsGroundPlayerAndTheHudWhereTheyBelong) {
  Seconds(1); // the counters count and the lines slide in
  // Equal counts mean that each logged error mentions a sprite; an error about something else
  // makes the total larger.
  EXPECT_EQ(log->Count(LogLevel::Error, "Sprite"), log->Count(LogLevel::Error))
      << "only the resource icons the sprite sheet lacks may be missing";
  OffscreenTarget target(Screen::Width(), Screen::Height());
  Renderer renderer;
  renderer.Render(target, *world);
  target.WritePng((dataDir / "hud.png").string());

  const SDL_Color groundLit = Lighting::Shade(GetScene().Find("Ground")->Get<Shape>()->color, {0, 1, 0});
  EXPECT_TRUE(Near(target.Pixel(270, 905), groundLit, 2)) << "ground at the bottom, below the stick";
  const Vec3 at = camera->WorldToScreen(PlayerPosition() + Vec3(0, 1, 0));
  EXPECT_NEAR(at.x, 270, 30);
  EXPECT_NEAR(at.y, 480, 120);
  EXPECT_TRUE(IsLitShadeOf(target.Pixel(static_cast<int>(at.x), static_cast<int>(at.y)),
                           player->FindChild("Model")->Get<Shape>()->color))
      << "the survivor in the middle";

  // The coin billboard on its post, drawn from the sprite sheet rather than as a plain quad.
  const Vec3 sign = camera->WorldToScreen(GetScene().Find("Obstacles/Sign")->GetTransform().Position());
  // Gold is told from light grey by its channels: grey would have blue about as high as red.
  const SDL_Color gold = target.Pixel(static_cast<int>(sign.x), static_cast<int>(sign.y));
  EXPECT_GT(gold.r, 180);
  EXPECT_LT(gold.b, 100) << "a gold coin, not the shape's light grey";

  // The caps counter in the top-right corner: its dark panel, the coin, and the total.
  auto* caps = canvas->Object().FindPath("BottleCaps");
  ASSERT_NE(caps, nullptr);
  const UiBox capsBox = caps->Get<UiRect>()->Rect();
  // Canvas y grows upwards, so the top-right corner is the maximum of both axes; the counter must
  // end within 60 units of it.
  EXPECT_GT(capsBox.max.x, canvas->Bounds().max.x - 60);
  EXPECT_GT(capsBox.max.y, canvas->Bounds().max.y - 60);
  EXPECT_EQ(canvas->Object().FindPath("BottleCaps/Count")->Get<UiLabel>()->Text(), "1250");
  // A point low in the panel, where its background is sampled and not the coin.
  const SDL_Color panel = At(target, "BottleCaps", Vec2(0.35f, 0.1f));
  EXPECT_LT(Brightness(panel), Brightness(groundLit)) << "the panel darkens what lies behind it";
  const SDL_Color coin = At(target, "BottleCaps/Icon");
  EXPECT_GT(coin.r, 180);
  EXPECT_GT(coin.g, 120);
  EXPECT_LT(coin.b, 90) << "the gold coin";

  // Three lines in under it, the fourth out.
  for (const char* line : {"ResourcesPanel/Line0", "ResourcesPanel/Line1", "ResourcesPanel/Line2"}) {
    SCOPED_TRACE(line);
    const UiBox box = canvas->Object().FindPath(line)->Get<UiRect>()->Rect();
    // Below means that the line's top edge is lower than the counter's bottom edge.
    EXPECT_LT(box.max.y, capsBox.min.y) << "below the caps counter";
    EXPECT_GT(box.max.x, canvas->Bounds().max.x - 60);
    // Slide is the part that moves in, so the sample is taken from it and not from the line that
    // holds it.
    EXPECT_LT(Brightness(At(target, (std::string(line) + "/Slide").c_str(), Vec2(0.6f, 0.2f))), Brightness(groundLit));
  }
  // The save holds three kinds of resource, which leaves the fourth line unused. The first line
  // shows the 12 scrap that the file lists first.
  EXPECT_FALSE(canvas->Object().FindPath("ResourcesPanel/Line3")->ActiveSelf());
  EXPECT_EQ(canvas->Object().FindPath("ResourcesPanel/Line0/Slide/Count")->Get<UiLabel>()->Text(), "12");
}

TEST_F(SandboxTest, ABillboardAcrossTheScreenEdgeShowsItsVisiblePart) {
  SceneObject* sign = GetScene().Find("Obstacles/Sign");
  OffscreenTarget target(Screen::Width(), Screen::Height());
  Renderer renderer;
  renderer.Render(target, *world);
  // Slide the coin along until its centre sits on the left edge of the frame.
  for (float x = 0; x > -20; x -= 0.05f) {
    sign->GetTransform().SetPosition(Vec3(x, 2.2f, 8));
    if (camera->WorldToScreen(sign->GetTransform().Position()).x <= 0) break;
  }
  const Vec3 at = camera->WorldToScreen(sign->GetTransform().Position());
  ASSERT_NEAR(at.x, 0, 6);
  renderer.Render(target, *world);
  // Two pixels inside the frame, where half of the coin is still in view. Dropping the billboard
  // because its centre is at or past the edge would leave the background here.
  const SDL_Color px = target.Pixel(2, static_cast<int>(at.y));
  EXPECT_GT(px.r, 180);
  EXPECT_LT(px.b, 100) << "the right half of the coin at the edge";
}
