/*
 * Checks that a billboard object copies the main camera's orientation, and that a render target's
 * pixels can be copied into an SDL surface or texture. The billboard tests build small scenes and
 * step frames, because the rotation follows the camera frame by frame. The copy tests draw a known
 * picture, then compare it pixel by pixel. Surfaces and textures that come back belong to the
 * caller and are freed here.
 */
#include "../GameTest.h"
#include "engine/render/OffscreenTarget.h"
#include "game/Base/RotateInCamera.h"
#include "game/Base/TextureExtensions.h"

using namespace engine;
using namespace framework;
using namespace game;

using BillboardTest = GameTest;

TEST_F(BillboardTest, FacesTheWayTheMainCameraLooksAfterEveryFrame) {
  SceneObject* camera = Build(R"({"name":"Cam","tag":"MainCamera","rotation":[50, 30, 0],
    "components":[{"type":"Camera"}]})");
  SceneObject* bar = Build(R"({"name":"Bar","position":[2, 1, 0],"components":[{"type":"RotateInCamera"}]})");
  // Both vectors have length 1, so their distance is 0 just when the directions agree. As a lambda
  // it reads the transforms afresh at each use.
  auto aligned = [&] { return glm::distance(bar->GetTransform().Forward(), camera->GetTransform().Forward()); };
  EXPECT_NEAR(aligned(), 0, 1e-4f) << "aligned at once when enabled";
  camera->GetTransform().SetEulerAngles(Vec3(60, -45, 0));
  StepFrames(1);
  EXPECT_NEAR(aligned(), 0, 1e-4f);
  // Equal forward vectors still allow a turn about that axis, so the up vectors are compared too.
  EXPECT_NEAR(glm::distance(bar->GetTransform().Up(), camera->GetTransform().Up()), 0, 1e-4f) << "no roll";
}

TEST_F(BillboardTest, WithoutACameraTheRotationIsKept) {
  SceneObject* bar = Build(R"({"name":"Bar","rotation":[0, 90, 0],"components":[{"type":"RotateInCamera"}]})");
  StepFrames(1);
  // A yaw of 90 degrees turns forward from +Z to +X, so x stays 1 if nothing touched the rotation.
  EXPECT_NEAR(bar->GetTransform().Forward().x, 1, 1e-4f);
}

namespace {
// Works for formats with 4 bytes per pixel only, as it reads each pixel as one Uint32.
SDL_Color At(const SDL_Surface* s, int x, int y) {
  // The pitch counts bytes and may include padding, so the row is found on a byte pointer before
  // the cast to pixels.
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
  SDL_Color c{};
  SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}
bool Same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
} // namespace

TEST(TextureExtensionsTest, CopiesTheTargetsPixelsAndOnlyTheOverlapWhenSizesDiffer) {
  OffscreenTarget target(8, 4);
  ASSERT_TRUE(target.Valid());
  SDL_SetRenderDrawColor(target.Sdl(), 200, 10, 10, 255);
  SDL_RenderClear(target.Sdl());
  SDL_SetRenderDrawColor(target.Sdl(), 10, 20, 220, 255);
  // One differing pixel in the last corner of the 8x4 target shows up a flipped or shifted copy.
  SDL_RenderDrawPoint(target.Sdl(), 7, 3);
  SDL_RenderPresent(target.Sdl());

  struct Case {
    int w, h;
    Uint32 format;
  };
  // Two channel orders at full size, then a smaller and a larger copy. In the 16x8 copy,
  // everything from x 8 or y 4 on must be transparent black.
  for (Case c : {Case{8, 4, SDL_PIXELFORMAT_RGBA32}, Case{8, 4, SDL_PIXELFORMAT_ARGB8888},
                 Case{3, 2, SDL_PIXELFORMAT_RGBA32}, Case{16, 8, SDL_PIXELFORMAT_RGBA32}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    SDL_Surface* copy = TextureExtensions::ToSurface(target, c.w, c.h, c.format);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->w, c.w);
    EXPECT_EQ(copy->format->format, c.format);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        // The size test also keeps Pixel from being asked for a point outside the target.
        SDL_Color want = x >= 8 || y >= 4 ? SDL_Color{0, 0, 0, 0} : target.Pixel(x, y);
        ASSERT_TRUE(Same(At(copy, x, y), want)) << x << "," << y;
      }
    SDL_FreeSurface(copy);
  }
  EXPECT_TRUE(Same(target.Pixel(7, 3), SDL_Color{10, 20, 220, 255})) << "the target is left as it was";
}

TEST(TextureExtensionsTest, BadSizesAndMissingRendererGiveNothingAndALogLine) {
  LogCapture log;
  OffscreenTarget target(4, 4);
  EXPECT_EQ(TextureExtensions::ToSurface(target, 0, 4, SDL_PIXELFORMAT_RGBA32), nullptr);
  EXPECT_EQ(TextureExtensions::ToTexture2D(target, nullptr, 4, 4, SDL_PIXELFORMAT_RGBA32), nullptr);
  // One error for the zero width and one for the null renderer.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  SDL_Texture* tex = TextureExtensions::ToTexture2D(target, target.Sdl(), 4, 4, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(tex, nullptr);
  int w = 0, h = 0;
  SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 4);
  // Must happen while target lives, since the texture was made with its renderer.
  SDL_DestroyTexture(tex);
}
