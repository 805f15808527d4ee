#include "engine/render/gl/GlRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapePose.h"
#include "engine/render/UiDrawHook.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

using namespace engine;

namespace {
using json = nlohmann::json;
constexpr int Size = 240;

struct Difference {
  double mean = 0;      // mean absolute difference per channel, 0..255
  double differing = 0; // share of pixels with a channel more than 24 apart
};

Difference Compare(const OffscreenTarget& soft, const GlOffscreenTarget& gl) {
  Difference d;
  long long sum = 0, count = 0;
  for (int y = 0; y < Size; ++y)
    for (int x = 0; x < Size; ++x) {
      SDL_Color a = soft.Pixel(x, y), b = gl.Pixel(x, y);
      const int dr = std::abs(a.r - b.r), dg = std::abs(a.g - b.g), db = std::abs(a.b - b.b);
      sum += dr + dg + db;
      if (dr > 24 || dg > 24 || db > 24) ++count;
    }
  d.mean = static_cast<double>(sum) / (3.0 * Size * Size);
  d.differing = static_cast<double>(count) / (Size * Size);
  return d;
}

// Draws a translucent bar over the top-left corner, as the HUD does.
class BarHook : public UiDrawHook {
public:
  void DrawUi(SDL_Renderer* r, int, int) override {
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, 255, 255, 0, 128);
    SDL_Rect rect{0, 0, 40, 20};
    SDL_RenderFillRect(r, &rect);
  }
};

// One scene drawn by both paths: the software pass into a surface, GL into an off-screen
// framebuffer. Skips when this machine can make no off-screen GL context.
class GlRendererTest : public TestWorld {
protected:
  std::unique_ptr<GlOffscreenTarget> gl;
  std::unique_ptr<GlRenderer> glRenderer;
  OffscreenTarget soft{Size, Size};
  Renderer softRenderer;
  Camera* camera = nullptr;

  void SetUp() override {
    TestWorld::SetUp();
    gl = std::make_unique<GlOffscreenTarget>(Size, Size);
    if (!gl->Valid()) GTEST_SKIP() << "no off-screen GL context: " << gl->Failure();
    glRenderer = std::make_unique<GlRenderer>();
    ASSERT_TRUE(glRenderer->Valid());
    camera = Build(json{{"name", "Cam"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}})->Get<Camera>();
    camera->SetScreenSize({Size, Size});
  }
  void TearDown() override {
    glRenderer.reset();
    gl.reset();
    TestWorld::TearDown();
  }
  Shape* Add(const std::string& kind, Vec3 position, Vec3 size, const std::string& color, json extra = {},
             Vec3 euler = {0, 0, 0}, Vec3 scale = {1, 1, 1}) {
    json c = {{"type", "Shape"}, {"shape", kind}, {"size", size}, {"color", color}};
    for (auto& [k, v] : extra.items()) c[k] = v;
    Shape* s = Build(json{{"name", kind}, {"position", position}, {"components", {c}}})->Get<Shape>();
    s->GetTransform().SetRotation(math::Euler(euler.x, euler.y, euler.z));
    s->GetTransform().SetLocalScale(scale);
    return s;
  }
  void DrawBoth() {
    softRenderer.Render(soft, *world);
    gl->Bind();
    glRenderer->Render(Size, Size, *world);
    gl->ReadBack();
  }
};
} // namespace

TEST_F(GlRendererTest, DrawsTheReferenceSceneAsTheSoftwarePassDoes) {
  // A slanted view over a ground, a marker ring, a see-through marker, every solid kind turned
  // and scaled (one mirrored), a translucent box and a billboard, with a HUD bar on top.
  camera->GetTransform().SetPosition({0, 9, -9});
  camera->GetTransform().SetRotation(math::Euler(45, 0, 0));
  Add("box", {0, -0.05f, 0}, {14, 0.1f, 14}, "#4a5a3a", {{"order", -10}});
  Add("disc", {-2, 0.01f, -2}, {3, 0, 3}, "#e0c040", {{"inner", 0.7f}});
  Add("disc", {3, 0.01f, -3.5f}, {3, 0, 3}, "#ff000060");
  Add("box", {-3, 1, 1}, {2, 2, 2}, "#c04040", {}, {0, 30, 0});
  Add("cylinder", {0, 1, 2}, {1.5f, 2, 1.5f}, "#4080c0");
  Add("sphere", {3, 1, 0}, {2, 2, 2}, "#c0c0c0");
  Add("capsule", {1.5f, 1.5f, -2.5f}, {1, 3, 1}, "#60c060", {}, {0, 0, 20});
  Add("box", {-1, 0.5f, -3}, {1, 1, 2}, "#a060c0", {}, {0, -20, 0}, {-1, 1, 1});
  Add("box", {2, 1, 3}, {1, 2, 1}, "#ffffff80");
  Add("sprite", {-4, 3, 3}, {1, 1, 0}, "#ff8000");
  BarHook bar;
  RenderHooks::AddUiHook(&bar);
  DrawBoth();
  RenderHooks::RemoveUiHook(&bar);
  const Difference d = Compare(soft, *gl);
  EXPECT_LT(d.mean, 2.0) << "share differing " << d.differing;
  EXPECT_LT(d.differing, 0.02) << "mean difference " << d.mean;
  // The bar is laid over the world at half strength, not replacing it or lost.
  const SDL_Color barPixel = gl->Pixel(5, 5), softBar = soft.Pixel(5, 5);
  EXPECT_NEAR(barPixel.r, softBar.r, 3);
  EXPECT_NEAR(barPixel.b, softBar.b, 3);
  EXPECT_GT(barPixel.r, 120);
}

TEST_F(GlRendererTest, InterpenetratingShapesMeetWhereTheyCross) {
  // A thin wall through the middle of a cube: whole-shape sorting draws one over the other,
  // the depth buffer shows the wall in front on its near half only.
  camera->GetTransform().SetPosition({0, 0, -10});
  Add("box", {0, 0, 0}, {3, 3, 3}, "#ff0000");
  Add("box", {0, 0, 0}, {6, 1, 0.2f}, "#0000ff", {}, {0, 60, 0});
  DrawBoth();
  int blueLeft = 0, blueRight = 0, red = 0;
  for (int x = 0; x < Size; ++x) {
    SDL_Color c = gl->Pixel(x, Size / 2);
    if (c.b > 100 && c.r < 40) ++(x < Size / 2 ? blueLeft : blueRight);
    if (c.r > 100 && c.b < 40) ++red;
  }
  // The wall pokes out of the near face on one side and hides in the cube on the other.
  EXPECT_GT(red, 20);
  EXPECT_NE(blueLeft > 5, blueRight > 5) << "wall seen left " << blueLeft << ", right " << blueRight;
}

// What is drawn for the eye only, a hit flash and a pose, shows the same in both paths.
TEST_F(GlRendererTest, AFlashAndAPoseShowAsInTheSoftwarePass) {
  camera->GetTransform().SetPosition({0, 9, -9});
  camera->GetTransform().SetRotation(math::Euler(45, 0, 0));
  Add("box", {0, -0.05f, 0}, {14, 0.1f, 14}, "#4a5a3a", {{"order", -10}});
  Shape* hit = Add("box", {-2, 1, 0}, {2, 2, 2}, "#c04040");
  hit->Flash(Vec4(1), 1.0f);
  SceneObject* posed =
      Build(json{{"name", "Posed"},
                 {"position", {2, 0, 0}},
                 {"components", {{{"type", "ShapePose"}}}},
                 {"children",
                  {{{"name", "Body"},
                    {"position", {0, 1, 0}},
                    {"components", {{{"type", "Shape"}, {"size", {1, 2, 1}}, {"color", "#4080c0"}}}}}}}});
  posed->Get<ShapePose>()->Set(ShapePose::Around({2, 0, 0}, {0, 0, 1}, 60));
  DrawBoth();
  const Difference d = Compare(soft, *gl);
  EXPECT_LT(d.mean, 2.0) << "share differing " << d.differing;
  EXPECT_LT(d.differing, 0.02) << "mean difference " << d.mean;
  const Vec3 flashed = camera->WorldToScreen({-2, 2, 0});
  const SDL_Color top = gl->Pixel(static_cast<int>(flashed.x), static_cast<int>(flashed.y));
  EXPECT_GT(top.g, 200) << "the flashed box is drawn in its own red";
}

TEST_F(GlRendererTest, TheUiLayerGoesUpAndIsLaidOverOnlyWhereItHoldsSomething) {
  // A bar that can move down the screen: only the 64-pixel tiles it covers are laid over the
  // world, a tile goes up only when it differs from what was sent, and a tile it leaves is
  // cleared, not left showing the old bar.
  struct MovingBar : UiDrawHook {
    int top = 0;
    void DrawUi(SDL_Renderer* r, int, int) override {
      SDL_SetRenderDrawColor(r, 255, 255, 0, 255);
      SDL_Rect rect{0, top, 40, 20};
      SDL_RenderFillRect(r, &rect);
    }
  } bar;
  camera->GetTransform().SetPosition({0, 0, -10});
  RenderHooks::AddUiHook(&bar);
  const auto frame = [&] {
    gl->Bind();
    glRenderer->Render(Size, Size, *world);
    gl->ReadBack();
  };
  frame();
  EXPECT_EQ(glRenderer->LayerTilesDrawn(), 1u);
  EXPECT_EQ(glRenderer->LayerTilesSent(), 1u) << "the first frame sends the tile the bar is in";
  EXPECT_GT(gl->Pixel(5, 5).r, 200);
  frame();
  EXPECT_EQ(glRenderer->LayerTilesSent(), 0u) << "an unchanged layer is not sent again";
  EXPECT_GT(gl->Pixel(5, 5).r, 200);
  // Rows 100-119 lie in the second band of tiles; the first tile is now empty.
  bar.top = 100;
  frame();
  EXPECT_EQ(glRenderer->LayerTilesDrawn(), 1u);
  EXPECT_EQ(glRenderer->LayerTilesSent(), 1u);
  EXPECT_LT(gl->Pixel(5, 5).r, 100) << "the old bar is gone";
  EXPECT_GT(gl->Pixel(5, 105).r, 200) << "the new bar is drawn";
  // Back where it was: the texture still holds that tile as sent, so nothing goes up.
  bar.top = 0;
  frame();
  EXPECT_EQ(glRenderer->LayerTilesSent(), 0u);
  EXPECT_GT(gl->Pixel(5, 5).r, 200);
  EXPECT_LT(gl->Pixel(5, 105).r, 100);
  RenderHooks::RemoveUiHook(&bar);
  frame();
  EXPECT_EQ(glRenderer->LayerTilesDrawn(), 0u);
  EXPECT_LT(gl->Pixel(5, 5).r, 100);
}

TEST_F(GlRendererTest, ABillboardBehindAWallIsHiddenAndOneInFrontShows) {
  // The software pass lays billboards over everything; GL tests them against the world's depth.
  camera->GetTransform().SetPosition({0, 0, -10});
  Add("box", {0, 0, 0}, {6, 6, 0.2f}, "#0000ff");
  Add("sprite", {-1, 0, 3}, {1.5f, 1.5f, 0}, "#ff0000");
  Add("sprite", {1, 0, -3}, {1, 1, 0}, "#00ff00");
  gl->Bind();
  glRenderer->Render(Size, Size, *world);
  gl->ReadBack();
  const Vec3 behind = camera->WorldToScreen({-1, 0, 3}), front = camera->WorldToScreen({1, 0, -3});
  const SDL_Color hidden = gl->Pixel(static_cast<int>(behind.x), static_cast<int>(behind.y));
  const SDL_Color shown = gl->Pixel(static_cast<int>(front.x), static_cast<int>(front.y));
  EXPECT_LT(hidden.r, 60) << "the billboard behind the wall shows through it";
  EXPECT_GT(hidden.b, 60) << "the wall is not drawn where the billboard is";
  EXPECT_GT(shown.g, 200) << "the billboard in front of the wall is missing";
  EXPECT_LT(shown.b, 60);
}

// A crowd of zombie-like bodies as the game camera frames them: round shapes small on screen are
// cut more coarsely, and the picture stays as it is with every mesh at its finest.
TEST_F(GlRendererTest, ACrowdCutCoarserForItsSizeOnScreenLooksAsAtTheFinestMeshes) {
  struct View {
    const char* name;
    float distance; // along the game camera's offset (14 up, 11 back, at a 50 degree slant)
  };
  // Bodies as large as in a window 960 pixels high, then four times smaller.
  const View views[] = {{"as in the game's window", 17.8f / 4}, {"a quarter of that", 17.8f}};
  Add("box", {0, -0.05f, 0}, {30, 0.1f, 30}, "#4a5a3a", {{"order", -10}});
  for (int x = -3; x <= 3; ++x)
    for (int z = -3; z <= 3; ++z) {
      const Vec3 at(static_cast<float>(x) * 0.9f + static_cast<float>(z % 2) * 0.3f, 0, static_cast<float>(z) * 0.9f);
      Add("disc", at + Vec3(0, 0.02f, 0), {1.1f, 0, 1.1f}, "#1f241c", {{"order", -8}});
      Add("capsule", at + Vec3(0, 0.9f, 0), {0.8f, 1.8f, 0.8f}, "#a9d36a", {}, {0, 0, 8});
      Add("sphere", at + Vec3(0, 1.7f, 0.18f), {0.44f, 0.44f, 0.44f}, "#9fae7e");
    }
  camera->fieldOfView = 50;
  camera->GetTransform().SetRotation(math::Euler(50, 0, 0));
  std::vector<SDL_Color> finest(Size * Size);
  const auto frame = [&] {
    gl->Bind();
    glRenderer->Render(Size, Size, *world);
    gl->ReadBack();
    return glRenderer->Stats().triangles;
  };
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    camera->GetTransform().SetPosition(glm::normalize(Vec3(0, 14, -11)) * v.distance);
    glRenderer->SetCoarserMeshes(false);
    const int all = frame();
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) finest[y * Size + x] = gl->Pixel(x, y);
    glRenderer->SetCoarserMeshes(true);
    const int cut = frame();
    long long sum = 0, differing = 0;
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const SDL_Color a = finest[y * Size + x], b = gl->Pixel(x, y);
        const int dr = std::abs(a.r - b.r), dg = std::abs(a.g - b.g), db = std::abs(a.b - b.b);
        sum += dr + dg + db;
        differing += dr > 24 || dg > 24 || db > 24;
      }
    const double mean = static_cast<double>(sum) / (3.0 * Size * Size),
                 share = static_cast<double>(differing) / (Size * Size);
    // As close as the two paths' pictures of the reference scene must be.
    EXPECT_LT(mean, 2.0) << "share differing " << share;
    EXPECT_LT(share, 0.02) << "mean difference " << mean;
    // Fewer triangles, the more so the smaller the crowd on screen.
    EXPECT_LT(cut, all * 9 / 10);
    if (v.distance > 10) {
      EXPECT_LT(cut, all / 2);
    }
  }
}
