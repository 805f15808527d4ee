#include "engine/render/gl/GlRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"
#include "engine/render/ShapePose.h"
#include "engine/render/UiDrawHook.h"
#include "engine/render/gl/GlOffscreenTarget.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"
#include "support/TestWorld.h"
#include "support/alloc/CountingAllocator.h"

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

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
  void DrawUi(UiSink& sink, int, int) override { sink.Fill({0, 0, 40, 20}, {255, 255, 0, 128}); }
};

// A canvas drawn through the renderers' UI hooks, as the app wires it.
class CanvasHook : public UiDrawHook {
public:
  UiCanvas* canvas = nullptr;
  void DrawUi(UiSink& sink, int w, int h) override {
    if (canvas) canvas->Draw(sink, w, h);
  }
};

// What the app's drawers send besides canvases: bars at fractional pixels (translucent frames
// with a fill inside) and tinted text copies, two of them crossing the frame's edges.
class BarsAndNumbersHook : public UiDrawHook {
public:
  int bars = 12;
  void DrawUi(UiSink& sink, int, int) override {
    for (int i = 0; i < bars; ++i) {
      const float x = -6.3f + static_cast<float>(i % 6) * 41.7f, y = 3.6f + static_cast<float>(i / 6) * 13.45f;
      sink.Fill({x, y, 30.6f, 6.7f}, {10, 10, 12, 200});
      sink.Fill({x + 1, y + 1, 28.6f * static_cast<float>(i + 1) / static_cast<float>(bars), 4.7f},
                {220, 40, 40, 255});
    }
    const char* texts[] = {"12", "7", "345"};
    for (int i = 0; i < 3; ++i) {
      const int px = 14 + i * 4;
      const UiGraphics::TextTexture t = sink.Graphics().Text(UiGraphics::TextKey(texts[i], px), texts[i], px);
      if (!t.texture) continue;
      const SDL_FRect at{20.0f + 70.0f * static_cast<float>(i), 200.0f + 17.5f * static_cast<float>(i - 1),
                         static_cast<float>(t.width), static_cast<float>(t.height)};
      sink.Copy(t.texture, nullptr, {at.x + 2, at.y + 2, at.w, at.h}, {0, 0, 0, 170});
      sink.Copy(t.texture, nullptr, at, {255, 190, 40, static_cast<Uint8>(120 + 60 * i)});
    }
  }
};

// One scene drawn by both paths: the software pass into a surface, GL into an off-screen
// framebuffer. Skips when this machine can make no off-screen GL context.
// Draws its value as text, so the UI makes a picture for each new value and lets old ones go.
struct Counter : UiDrawHook {
  int value = 0;
  size_t texts = 0;
  void DrawUi(UiSink& sink, int, int) override {
    const std::string text = std::to_string(value);
    const UiGraphics::TextTexture t = sink.Graphics().Text(UiGraphics::TextKey(text, 40), text, 40);
    if (t.texture) sink.Copy(t.texture, nullptr, {60, 60, static_cast<float>(t.width), static_cast<float>(t.height)},
                             {255, 255, 255, 255});
    texts = sink.Graphics().TextTextureCount();
  }
};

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

// The canvas parts the HUD is made of (images, a sprite, radial and bar fills, a faded group,
// text with an inline sprite, a clipping scroll view), with the app's bars and numbers, over a
// ground: GL draws what the software pass draws.
TEST_F(GlRendererTest, TheUiOverTheWorldMatchesTheSoftwarePass) {
  camera->GetTransform().SetPosition({0, 9, -9});
  camera->GetTransform().SetRotation(math::Euler(45, 0, 0));
  Add("box", {0, -0.05f, 0}, {14, 0.1f, 14}, "#4a5a3a", {{"order", -10}});
  Add("box", {-3, 1, 1}, {2, 2, 2}, "#c04040", {}, {0, 30, 0});
  auto box = [](int x, int y, int w, int h) {
    return R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "AnchoredPosition": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "SizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]";
  };
  std::string rows;
  for (int i = 0; i < 6; ++i)
    rows += (i ? "," : "") + UiNode("Row" + std::to_string(i), R"("SizeDelta": [0, 130])",
                                    R"({"type": "UiImage", "Color": ")" + std::string(i % 2 ? "#40A0FF" : "#FFFFFF") +
                                        R"("})");
  const std::string children =
      "[" + UiNode("Red", box(40, 60, 300, 200), R"({"type": "UiImage", "Color": "#FF000080"})") + "," +
      UiNode("Dot", box(380, 60, 260, 260), R"({"type": "UiImage", "Sprite": "Circle", "Color": "#00FF00"})") + "," +
      UiNode("Pie", box(700, 60, 300, 300),
             R"({"type": "UiImage", "Color": "#0000FF", "Fill": "Radial360", "FillAmount": 0.6})") +
      "," +
      UiNode("Bar", box(40, 420, 600, 90),
             R"({"type": "UiImage", "Color": "#FFFF00", "Fill": "Horizontal", "FillAmount": 0.37})") +
      "," + UiNode("Faded", box(700, 420, 300, 300), R"({"type": "UiGroup", "Alpha": 0.5}, {"type": "UiImage"})") +
      "," +
      UiNode("Title", box(0, 1500, 1080, 260),
             R"({"type": "UiLabel", "Text": "Kill the zombie", "FontSize": 150, "Alignment": "Center"})") +
      "," +
      UiNode("Rich", box(0, 1200, 1080, 240),
             R"({"type": "UiLabel", "Text": "<color=#00FF00>GO</color> 25 <sprite name=\"IconCoin\">",
                 "FontSize": 140, "Alignment": "Left"})") +
      "," +
      UiNode("View", box(1200, 300, 500, 500), R"({"type": "UiScroll", "Content": "View/Content"})",
             UiNode("Content", R"("AnchorMin": [0, 1], "AnchorMax": [1, 1], "Pivot": [0.5, 1], "SizeDelta": [0, 0])",
                    R"({"type": "UiRowLayout", "FitContent": true})", rows)) +
      "]";
  SceneObject* root =
      Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": )" + children + "}");
  ASSERT_NE(root, nullptr);
  CanvasHook hud;
  hud.canvas = root->Get<UiCanvas>();
  BarsAndNumbersHook bars;
  RenderHooks::AddUiHook(&bars);
  RenderHooks::AddUiHook(&hud);
  DrawBoth();
  RenderHooks::RemoveUiHook(&hud);
  RenderHooks::RemoveUiHook(&bars);
  const Difference d = Compare(soft, *gl);
  EXPECT_LT(d.mean, 1.5) << "share differing " << d.differing;
  EXPECT_LT(d.differing, 0.01) << "mean difference " << d.mean;
  // Not two empty pictures alike: the UI is there in GL, and the scroll view keeps its rows
  // inside it (row 5 lies below the view and must not show).
  const Vec2 red = hud.canvas->CanvasToScreen({190, 160});
  EXPECT_GT(gl->Pixel(static_cast<int>(red.x), static_cast<int>(red.y)).r, 150) << "the translucent red box";
  const Vec2 below = hud.canvas->CanvasToScreen({1450, 250});
  const SDL_Color under = gl->Pixel(static_cast<int>(below.x), static_cast<int>(below.y));
  const SDL_Color underSoft = soft.Pixel(static_cast<int>(below.x), static_cast<int>(below.y));
  EXPECT_NEAR(under.b, underSoft.b, 8) << "a row drawn outside its scroll view's clip";
  EXPECT_GT(gl->Pixel(208, 6).r, 150) << "a bar's fill";
}

TEST_F(GlRendererTest, TwoThousandBarsAreOneDrawCall) {
  struct Bars : UiDrawHook {
    void DrawUi(UiSink& sink, int, int) override {
      for (int i = 0; i < 2000; ++i)
        sink.Fill({static_cast<float>(i % 200), static_cast<float>(i / 200 * 20), 30.5f, 6.5f}, {10, 10, 12, 200});
    }
  } only;
  RenderHooks::AddUiHook(&only);
  gl->Bind();
  glRenderer->Render(Size, Size, *world);
  RenderHooks::RemoveUiHook(&only);
  EXPECT_EQ(glRenderer->UiDrawCalls(), 1u);
  EXPECT_EQ(glRenderer->UiVertices(), 2000u * 6u);
  glRenderer->Render(Size, Size, *world);
  EXPECT_EQ(glRenderer->UiVertices(), 0u) << "last frame's UI is drawn again";
}

// Text is made and let go as the numbers change: GL keeps exactly the pictures the UI keeps, and
// a new text (which may get the address of one let go) shows its own picture, not the old one.
TEST_F(GlRendererTest, UiPicturesInGlFollowTheUiTextures) {
  Counter counter;
  camera->GetTransform().SetPosition({0, 0, -10});
  RenderHooks::AddUiHook(&counter);
  gl->Bind();
  for (int i = 0; i < 400; ++i) {
    counter.value = 1000 + (i * 7919) % 9000;
    glRenderer->Render(Size, Size, *world);
  }
  EXPECT_LT(counter.texts, 300u) << "old texts were never let go";
  EXPECT_EQ(glRenderer->UiTextures(), counter.texts) << "GL holds other pictures than the UI";
  counter.value = 4711;
  DrawBoth();
  RenderHooks::RemoveUiHook(&counter);
  const Difference d = Compare(soft, *gl);
  EXPECT_LT(d.mean, 0.5) << "share differing " << d.differing;
  EXPECT_LT(d.differing, 0.003) << "mean difference " << d.mean;
}

// The window's pipeline: each frame is prepared on a thread that has no GL context while the
// one before it is submitted, and the lists swap when both are done. A GL call while preparing
// (a texture made there for new text or a billboard's picture) would be lost on that thread and
// leave holes in the frame. Submit reads nothing of the scene: what changes after the last
// Prepare does not show, and GL holds the pictures the UI holds.
TEST_F(GlRendererTest, FramesPreparedOffTheContextThreadWhileTheLastIsSubmittedDrawAsOneThreadDoes) {
  Counter counter;
  camera->GetTransform().SetPosition({0, 9, -9});
  camera->GetTransform().SetRotation(math::Euler(45, 0, 0));
  Add("box", {0, -0.05f, 0}, {14, 0.1f, 14}, "#4a5a3a", {{"order", -10}});
  Shape* moving = Add("sphere", {3, 1, 0}, {2, 2, 2}, "#c0c0c0");
  Add("cylinder", {0, 1, 2}, {1.5f, 2, 1.5f}, "#4080c0");
  Add("sprite", {-3, 2, 1}, {2.5f, 2.5f, 0}, "#ff8000", {{"sprite", "Circle"}});
  RenderHooks::AddUiHook(&counter);
  gl->Bind();
  for (int i = 0; i < 400; ++i) {
    counter.value = 1000 + (i * 7919) % 9000;
    moving->GetTransform().SetPosition({-3.0f + 0.015f * static_cast<float>(i), 1, -1});
    std::thread preparing([&] { glRenderer->Prepare(Size, Size, *world); });
    glRenderer->Submit();
    preparing.join();
    glRenderer->HandOver();
  }
  // A window that changed size since must not be given these lists.
  EXPECT_TRUE(glRenderer->HandedOver(Size, Size));
  EXPECT_FALSE(glRenderer->HandedOver(Size + 1, Size));
  const size_t uiTexts = counter.texts; // of the GL UI's frame: the software one counts its own
  softRenderer.Render(soft, *world);
  // Moved after the last Prepare: the frame submitted now still shows where it was prepared.
  moving->GetTransform().SetPosition({0, 1, -4});
  counter.value = 7;
  glRenderer->Submit();
  gl->ReadBack();
  RenderHooks::RemoveUiHook(&counter);
  const Difference d = Compare(soft, *gl);
  EXPECT_LT(d.mean, 2.0) << "share differing " << d.differing;
  EXPECT_LT(d.differing, 0.02) << "mean difference " << d.mean;
  const Vec3 sprite = camera->WorldToScreen({-3, 2, 1});
  const SDL_Color orange = gl->Pixel(static_cast<int>(sprite.x), static_cast<int>(sprite.y));
  EXPECT_GT(orange.r, 200) << "the billboard's picture is missing";
  EXPECT_LT(uiTexts, 300u) << "old texts were never let go";
  EXPECT_EQ(glRenderer->UiTextures(), uiTexts) << "GL holds other pictures than the UI";
}

// Recording a frame of canvas, bars and numbers into the GL pass allocates nothing once the
// textures are made. (Sending it is GL's: a CPU rasteriser's driver allocates per draw call.)
TEST_F(GlRendererTest, RecordingASteadyUiFrameAllocatesNothing) {
  if (!alloc_count::Available()) GTEST_SKIP() << "allocations are not counted in this build";
  SceneObject* root = Build(R"({"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [)" +
                            UiNode("Dot", R"("SizeDelta": [300, 300])",
                                   R"({"type": "UiImage", "Sprite": "Circle", "Color": "#00FF00"})") +
                            "," +
                            UiNode("Caps", R"("SizeDelta": [900, 200])",
                                   R"({"type": "UiLabel", "Text": "1250 <sprite name=\"IconCoin\">", "FontSize": 90})") +
                            "]}");
  ASSERT_NE(root, nullptr);
  CanvasHook hud;
  hud.canvas = root->Get<UiCanvas>();
  BarsAndNumbersHook bars;
  bars.bars = 300;
  GlUiPass pass;
  ASSERT_TRUE(pass.Valid());
  gl->Bind();
  uint64_t recorded = 0;
  for (int i = 0; i < 25; ++i) {
    alloc_count::Scope scope;
    pass.Begin(Size, Size);
    bars.DrawUi(pass, Size, Size);
    hud.DrawUi(pass, Size, Size);
    pass.Graphics().EndFrame();
    if (i >= 5) recorded += scope.Count();
    pass.HandOver();
    pass.Draw();
  }
  EXPECT_EQ(recorded, 0u);
  // Bars, three numbers with their shadows, the circle, the caps text and its coin.
  EXPECT_GE(pass.DrawCalls(), 6u) << "the frame recorded less than it was given";
}

// The F3 overlay goes through the same pass: its lines across the view and its readout.
TEST_F(GlRendererTest, TheOverlaysLinesAndReadoutShow) {
  camera->GetTransform().SetPosition({0, 0, -10});
  DebugOverlay& o = glRenderer->Overlay();
  for (int i = 0; i < 4; ++i) o.RecordFrame(0.125f, 1.0f);
  o.SetVisible(true);
  DebugDraw::AddLine({-500, 0, 10}, {500, 0, 10}, {1, 1, 0, 1});
  gl->Bind();
  glRenderer->Render(Size, Size, *world);
  gl->ReadBack();
  o.SetVisible(false);
  auto yellow = [](SDL_Color c) { return c.r > 200 && c.g > 200 && c.b < 160; };
  int onLine = 0, text = 0;
  for (int y = Size / 2 - 3; y <= Size / 2 + 3; ++y) onLine += yellow(gl->Pixel(Size * 3 / 4, y)) ? 1 : 0;
  for (int y = 4; y < 34; ++y)
    for (int x = 4; x < 120; ++x) text += yellow(gl->Pixel(x, y)) ? 1 : 0;
  EXPECT_GT(onLine, 0) << "no line across the view";
  EXPECT_GT(text, 20) << "no readout text";
  EXPECT_TRUE(DebugDraw::Lines().empty()) << "the frame's lines are cleared once drawn";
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

// Leaving out the faces that point away from the eye must not change a pixel that matters: solid
// shapes turned every way (scaled, ovals, one mirrored) seen near at a wide angle, from the game's
// slant, low across the ground and from below.
TEST_F(GlRendererTest, FacesLeftOutForTheEyeChangeNothingDrawn) {
  const char* kinds[] = {"capsule", "sphere", "cylinder", "box"};
  int n = 0;
  for (int x = -2; x <= 2; ++x)
    for (int z = -2; z <= 2; ++z, ++n) {
      const Vec3 size = n % 3 == 0 ? Vec3(0.9f, 1.6f, 0.5f) : Vec3(0.8f, 1.8f, 0.8f);
      const Vec3 euler(static_cast<float>(n * 37 % 180) - 90, static_cast<float>(n * 53 % 360),
                       static_cast<float>(n * 29 % 90) - 45);
      const Vec3 scale = n == 7 ? Vec3(-1, 1, 1) : Vec3(1.0f + 0.1f * static_cast<float>(n % 4), 1, 1);
      Add(kinds[n % 4], {static_cast<float>(x) * 1.3f, 1, static_cast<float>(z) * 1.3f}, size,
          n % 2 ? "#a9d36a" : "#c06040", {}, euler, scale);
    }
  struct View {
    const char* name;
    Vec3 at;
    Vec3 euler;
    float fieldOfView;
  };
  const View views[] = {{"near and wide", {0, 3.5f, -3.5f}, {40, 0, 0}, 100},
                        {"the game's slant", {0, 14, -11}, {50, 0, 0}, 30},
                        {"low across", {-7, 1.2f, -1}, {5, 70, 0}, 60},
                        {"from below", {1, -6, -2}, {-70, 10, 0}, 60}};
  std::vector<SDL_Color> all(Size * Size);
  for (const View& v : views) {
    SCOPED_TRACE(v.name);
    camera->GetTransform().SetPosition(v.at);
    camera->GetTransform().SetRotation(math::Euler(v.euler.x, v.euler.y, v.euler.z));
    camera->fieldOfView = v.fieldOfView;
    const auto frame = [&](bool kept) {
      glRenderer->SetAwayFacesKept(kept);
      gl->Bind();
      glRenderer->Render(Size, Size, *world);
      gl->ReadBack();
      return glRenderer->TrianglesSent();
    };
    const size_t sentAll = frame(true);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) all[y * Size + x] = gl->Pixel(x, y);
    const size_t sent = frame(false);
    int differing = 0, shapePixels = 0;
    const SDL_Color clear = gl->Pixel(0, 0);
    for (int y = 0; y < Size; ++y)
      for (int x = 0; x < Size; ++x) {
        const SDL_Color a = all[y * Size + x], b = gl->Pixel(x, y);
        differing += a.r != b.r || a.g != b.g || a.b != b.b;
        shapePixels += a.r != clear.r || a.g != clear.g || a.b != clear.b;
      }
    EXPECT_GT(shapePixels, Size * Size / 20) << "the crowd is not in view";
    // A turned shape covers the same pixels but for the rounding of its corners along an edge.
    EXPECT_LE(differing, Size * Size / 2000) << "of " << shapePixels << " pixels drawn";
    EXPECT_LT(sent, sentAll * 85 / 100);
  }
}
