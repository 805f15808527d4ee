/*
 * Checks the renderer by drawing small JSON-built worlds into a 200 x 200 target and reading
 * single pixels back. The fixture makes the one camera, AddShape puts shapes in front of it, and
 * Draw renders a frame and samples it. Light factors are mostly not spelled out: tests compare
 * with what Lighting returns, or accept a shade in its range. Sprite drawers, UI hooks and debug
 * sources register through static calls that outlive a test's locals, so each of those is
 * unregistered, or destroyed in an inner scope, before its test ends.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/DebugDrawSource.h"
#include "engine/render/Lighting.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/Shape.h"
#include "engine/render/SpriteDrawer.h"
#include "engine/render/UiDrawHook.h"
#include "engine/ui/UiSink.h"
#include "support/TestWorld.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb_image.h>

using namespace engine;

namespace {
using json = nlohmann::json;

// Alpha is ignored. The Uint8 channels promote to int before the subtraction, so a negative
// difference does not wrap.
bool Near(SDL_Color a, SDL_Color b, int tolerance = 2) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Str(SDL_Color c) { return fmt::format("({}, {}, {})", c.r, c.g, c.b); }

// True when the pixel is `color` under some light factor between ambient and full light.
bool IsLitShadeOf(SDL_Color px, const Vec4& color) {
  // The light factor is recovered from red alone, then green and blue must agree with it. For
  // #c08040 a red of 96 gives k = 0.5, so green must be near 64 and blue near 32. A colour with no
  // red divides by zero and the result is false.
  float k = px.r / (color.r * 255.0f);
  auto close = [&](Uint8 got, float channel) { return std::abs(got - channel * 255.0f * k) <= 3.0f; };
  return k >= Lighting::Ambient - 0.02f && k <= 1.01f && close(px.g, color.g) && close(px.b, color.b);
}

// A 200 x 200 frame seen from the origin looking north (+Z), or from above looking down.
class RendererTest : public TestWorld {
protected:
  OffscreenTarget target{200, 200};
  Renderer renderer;
  Camera* camera = nullptr;
  const SDL_Color background{26, 28, 33, 255};

  void SetUp() override {
    TestWorld::SetUp();
    // The innermost pair becomes an object and the braces around it an array, so "components" is a
    // list of one component.
    camera = Build(json{{"name", "Cam"}, {"tag", "MainCamera"}, {"components", {{{"type", "Camera"}}}}})->Get<Camera>();
    // Must equal the target's size, because tests use WorldToScreen results directly as pixel
    // coordinates.
    camera->SetScreenSize({200, 200});
  }
  void LookDown(float height) {
    camera->GetTransform().SetPosition({0, height, 0});
    camera->GetTransform().SetRotation(math::Euler(90, 0, 0));
  }
  // Entries of `extra` are written last, so they can add fields or replace the ones set here. The
  // default is a null json, which iterates as empty.
  Shape* AddShape(const std::string& kind, Vec3 position, Vec3 size, const std::string& color, json extra = {}) {
    json c = {{"type", "Shape"}, {"shape", kind}, {"size", size}, {"color", color}};
    for (auto& [k, v] : extra.items()) c[k] = v;
    return Build(json{{"name", kind}, {"position", position}, {"components", {c}}})->Get<Shape>();
  }
  // Renders a whole new frame on each call, so hooks and sources run again. To look at another
  // pixel of the same frame, read target.Pixel instead.
  SDL_Color Draw(int x = 100, int y = 100) {
    renderer.Render(target, *world);
    return target.Pixel(x, y);
  }
};

class RecordingHook : public UiDrawHook {
public:
  int calls = 0, width = 0, height = 0;
  void DrawUi(UiSink& sink, int w, int h) override {
    ++calls;
    width = w;
    height = h;
    sink.Fill({0, 0, 10, 10}, {255, 0, 255, 255});
  }
};

class RecordingSprites : public SpriteDrawer {
public:
  bool accept = true;
  std::vector<std::string> names;
  SDL_FPoint topLeft{}, bottomRight{};
  // The return value tells the renderer whether the sprite was taken. Each call appends a name, so
  // the list's length also counts the calls.
  bool DrawSprite(SDL_Renderer*, const SpriteQuad& q) override {
    names.push_back(q.sprite);
    topLeft = q.corners[0];
    bottomRight = q.corners[2];
    return accept;
  }
};
} // namespace

TEST_F(RendererTest, EveryShapeKindDrawsItsLitColourWhereTheCameraSeesIt) {
  LookDown(10);
  const Vec3 up(0, 1, 0);
  // Flat tops are lit as faces pointing up; round tops as some face near the pole.
  enum Top { Flat, Round, Unlit };
  struct Case {
    const char* kind;
    Vec3 size;
    Top top;
  } cases[] = {{"box", {2, 2, 2}, Flat},     {"cylinder", {2, 2, 2}, Flat}, {"disc", {3, 0, 3}, Flat},
               {"sphere", {2, 2, 2}, Round}, {"capsule", {2, 3, 2}, Round}, {"sprite", {2, 2, 0}, Unlit}};
  for (const Case& c : cases) {
    Shape* s = AddShape(c.kind, {0, 0, 0}, c.size, "#c08040");
    SDL_Color got = Draw();
    if (c.top == Round) {
      EXPECT_TRUE(IsLitShadeOf(got, s->color)) << c.kind << " drew " << Str(got);
    } else {
      SDL_Color expected = c.top == Unlit ? Lighting::Flat(s->color) : Lighting::Shade(s->color, up);
      EXPECT_TRUE(Near(got, expected, 3)) << c.kind << " drew " << Str(got) << ", expected " << Str(expected);
    }
    EXPECT_TRUE(Near(target.Pixel(2, 2), background)) << c.kind << " spilled to the corner";
    // Every kind is built at the origin, so the last one has to be gone before the next is drawn.
    // `s` must not be used after the flush.
    Destroy(&s->Object());
    world->FlushDestroyed();
  }
  EXPECT_TRUE(Near(Draw(), background)) << "a destroyed shape is drawn";
}

TEST_F(RendererTest, NearShapesCoverFarOnesAndLowOrdersDrawFirst) {
  // Built near first, so only the sort can put the far one underneath.
  AddShape("box", {0, 0, 5}, {1, 1, 1}, "#ff0000");
  AddShape("box", {0, 0, 20}, {8, 8, 1}, "#0000ff");
  SDL_Color front = Draw();
  EXPECT_GT(front.r, 100);
  // Pure red has no blue under any light factor, so any blue here comes from the far box.
  EXPECT_EQ(front.b, 0);

  // A ground slab nearer than the object on it still goes underneath with a low order.
  LookDown(10);
  // The slab spans y 2.9 to 3.1 and the box below it 1.5 to 2.5, so from y 10 depth alone would
  // let the slab hide the box. The two earlier boxes are still there, but begin at z 4.5, clear of
  // the centre ray.
  AddShape("box", {0, 3, 0}, {40, 0.2f, 40}, "#00ff00", {{"order", -10}});
  AddShape("box", {0, 2, 0}, {1, 1, 1}, "#ff0000");
  SDL_Color onGround = Draw();
  EXPECT_GT(onGround.r, 100) << Str(onGround);
  EXPECT_EQ(onGround.g, 0);
}

TEST_F(RendererTest, ShapesOutsideTheViewAreCulledAndDisabledOnesSkipped) {
  AddShape("box", {0, 0, -10}, {1, 1, 1}, "#ff0000");
  Shape* ahead = AddShape("box", {0, 0, 10}, {1, 1, 1}, "#ff0000");
  Draw();
  EXPECT_EQ(renderer.Stats().culled, 1);
  EXPECT_EQ(renderer.Stats().shapes, 1);
  ahead->SetEnabled(false);
  EXPECT_TRUE(Near(Draw(), background));
  // Stats describe the last frame only: the earlier count of 1 is not carried over.
  EXPECT_EQ(renderer.Stats().shapes, 0);
}

TEST_F(RendererTest, GroundReachingBehindTheCameraIsClippedNotDropped) {
  // Pitched like the game camera: the slab passes under and behind the camera.
  camera->GetTransform().SetPosition({0, 10, -8});
  camera->GetTransform().SetRotation(math::Euler(50, 0, 0));
  // Centred at -0.1 with a thickness of 0.2, so its top lies exactly at y = 0. It reaches back to
  // z = -100, far behind the camera at z = -8.
  Shape* ground = AddShape("box", {0, -0.1f, 0}, {200, 0.2f, 200}, "#2f5a2a", {{"order", -10}});
  SDL_Color expected = Lighting::Shade(ground->color, {0, 1, 0});
  for (int y : {5, 100, 195})
    EXPECT_TRUE(Near(Draw(100, y), expected)) << "row " << y << " drew " << Str(target.Pixel(100, y));

  // What is drawn over the cut slab still shows.
  Shape* marker = AddShape("disc", {0, 0, 0.4f}, {2, 0, 2}, "#ff0000");
  Shape* crate = AddShape("box", {0, 0.5f, 6}, {1, 1, 1}, "#ff0000");
  Vec3 at = camera->WorldToScreen(crate->GetTransform().Position());
  // The centre ray falls 10 units over 10 / tan(50) = 8.39 forward and lands at z = 0.39, in the
  // middle of the marker at z = 0.4.
  EXPECT_TRUE(Near(Draw(), Lighting::Shade(marker->color, {0, 1, 0}))) << "the marker on the ground is missing";
  EXPECT_TRUE(IsLitShadeOf(target.Pixel(int(at.x), int(at.y)), crate->color)) << "the crate is missing";
}

TEST_F(RendererTest, SpritesGoThroughTheSpriteDrawerWhenOneIsSet) {
  AddShape("sprite", {0, 0, 10}, {2, 2, 0}, "#ffffff", {{"sprite", "IconCoin"}});
  RecordingSprites drawer;
  RenderHooks::SetSpriteDrawer(&drawer);
  EXPECT_TRUE(Near(Draw(), background)) << "the drawer took it, yet a colour quad was drawn";
  ASSERT_EQ(drawer.names.size(), 1u);
  EXPECT_EQ(drawer.names[0], "IconCoin");
  // Screen y grows downwards, so the upper left corner is below 100 on both axes and the opposite
  // one above.
  EXPECT_LT(drawer.topLeft.x, 100);
  EXPECT_LT(drawer.topLeft.y, 100);
  EXPECT_GT(drawer.bottomRight.x, 100);
  EXPECT_GT(drawer.bottomRight.y, 100);

  drawer.accept = false;
  EXPECT_TRUE(Near(Draw(), {255, 255, 255, 255})) << "a declined sprite falls back to its quad";
  // The drawer is a local, so its address must not stay registered past this test.
  RenderHooks::SetSpriteDrawer(nullptr);
}

TEST_F(RendererTest, UiHooksDrawOverTheWorldUntilTheyAreGone) {
  AddShape("box", {0, 0, 3}, {10, 10, 1}, "#0000ff");
  {
    RecordingHook hook;
    RenderHooks::AddUiHook(&hook);
    RenderHooks::AddUiHook(&hook);
    EXPECT_TRUE(Near(Draw(5, 5), {255, 0, 255, 255}));
    EXPECT_EQ(hook.calls, 1) << "added twice, called twice";
    EXPECT_EQ(hook.width, 200);
    EXPECT_EQ(hook.height, 200);
  }
  // Nothing called a remove function: leaving the scope alone has to take the hook off the list.
  EXPECT_TRUE(RenderHooks::UiHooks().empty()) << "a destroyed hook is still listed";
  EXPECT_FALSE(Near(Draw(5, 5), {255, 0, 255, 255}));
}

TEST_F(RendererTest, DebugLinesShowOnlyWithTheOverlay) {
  struct Source : DebugDrawSource {
    int calls = 0;
    void DrawDebug() override {
      ++calls;
      DebugDraw::AddLine({-5, 0, 10}, {5, 0, 10}, {1, 1, 0, 1});
    }
  } source;
  DebugDraw::AddSource(&source);
  DebugDraw::AddLine({-5, 0, 10}, {5, 0, 10}, {1, 1, 0, 1});
  EXPECT_TRUE(DebugDraw::Lines().empty()) << "lines kept while the overlay is off";
  EXPECT_TRUE(Near(Draw(), background));
  EXPECT_EQ(source.calls, 0);

  renderer.Overlay().SetVisible(true);
  Draw();
  const SDL_Color yellow{255, 255, 0, 255};
  bool onLine = false;
  // The line lies at eye height and projects to the middle row, give or take rounding, so a few
  // rows are searched.
  for (int y = 98; y <= 102; ++y) onLine = onLine || Near(target.Pixel(100, y), yellow);
  EXPECT_TRUE(onLine) << "no line across the centre";
  EXPECT_EQ(source.calls, 1);
  EXPECT_TRUE(DebugDraw::Lines().empty()) << "the frame's lines are cleared once drawn";
  renderer.Overlay().SetVisible(false);
  DebugDraw::RemoveSource(&source);
}

// Lines wholly beyond one side of the view are skipped; one whose ends are both off screen but on
// opposite sides, or behind the camera, still crosses the view.
TEST_F(RendererTest, DebugLinesThatCrossTheViewAreDrawnWhateverTheirEnds) {
  // Has to come before the AddLine calls, since lines added while the overlay is off are dropped.
  renderer.Overlay().SetVisible(true);
  const SDL_Color yellow{255, 255, 0, 255}, cyan{0, 255, 255, 255};
  DebugDraw::AddLine({-500, 0, 10}, {500, 0, 10}, {1, 1, 0, 1});   // across, both ends far off the sides
  DebugDraw::AddLine({0, -2, -5}, {0, -2, 40}, {0, 1, 1, 1});      // from behind the camera into the view
  DebugDraw::AddLine({-500, 5, 10}, {-400, -5, 10}, {1, 0, 0, 1}); // all of it off the left side
  Draw();
  auto anyIn = [&](SDL_Color c, int x0, int x1, int y0, int y1) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (Near(target.Pixel(x, y), c)) return true;
    return false;
  };
  EXPECT_TRUE(anyIn(yellow, 99, 101, 98, 102));
  // The line runs 2 below the eye, so its drop on screen shrinks with distance: it climbs from the
  // bottom edge towards the centre in column 100.
  EXPECT_TRUE(anyIn(cyan, 98, 102, 110, 190));
  EXPECT_FALSE(anyIn(SDL_Color{255, 0, 0, 255}, 0, 199, 0, 199));
  renderer.Overlay().SetVisible(false);
}

TEST_F(RendererTest, OverlayAveragesFramesOverHalfASecond) {
  DebugOverlay& o = renderer.Overlay();
  // Three frames make 0.375 s, short of the half second. The fourth reaches exactly 0.5, as 0.125
  // has no rounding error in binary: 4 / 0.5 = 8 fps, and (2 + 2 + 2 + 6) / 4 = 3 ms.
  for (int i = 0; i < 3; ++i) o.RecordFrame(0.125f, 2.0f);
  EXPECT_TRUE(o.Text().empty()) << "a readout before half a second has passed";
  o.RecordFrame(0.125f, 6.0f);
  EXPECT_FLOAT_EQ(o.Fps(), 8.0f);
  EXPECT_FLOAT_EQ(o.FrameMs(), 3.0f);
  EXPECT_EQ(o.Text(), "8 fps  3.0 ms");
}

TEST_F(RendererTest, FramesWriteToPngFiles) {
  AddShape("box", {0, 0, 5}, {4, 4, 1}, "#ff0000");
  SDL_Color centre = Draw();
  std::string path = (dataDir / "frame.png").string();
  ASSERT_TRUE(target.WritePng(path));
  int w = 0, h = 0, n = 0;
  // The final 4 forces four bytes per pixel whatever the file holds, which the offset below relies
  // on.
  unsigned char* pixels = stbi_load(path.c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 200);
  const unsigned char* p = pixels + (100 * w + 100) * 4;
  EXPECT_TRUE(Near({p[0], p[1], p[2], 255}, centre));
  stbi_image_free(pixels);

  // The parent directory does not exist, so opening the file fails. The single logged error also
  // shows that the first write logged none.
  EXPECT_FALSE(target.WritePng((dataDir / "missing" / "frame.png").string()));
  EXPECT_EQ(log->Count(LogLevel::Error, "could not be written"), 1);
}

TEST_F(RendererTest, BadShapeFieldsAreLoggedAndDefaulted) {
  Shape* s = AddShape("pyramid", {0, 0, 5}, {-1, 1, 1}, "red");
  EXPECT_EQ(s->kind, ShapeKind::Box);
  EXPECT_EQ(s->size, Vec3(1));
  EXPECT_EQ(s->color, Vec4(1));
  // One error for each bad field: the kind, the negative size and the colour that is not in hex
  // form.
  EXPECT_EQ(log->Count(LogLevel::Error), 3);
}

TEST_F(RendererTest, OverlayReadoutIsWrittenInTheCorner) {
  DebugOverlay& o = renderer.Overlay();
  // Four frames of 0.125 s fill the half second, without which there is no readout to draw.
  for (int i = 0; i < 4; ++i) o.RecordFrame(0.125f, 1.0f);
  o.SetVisible(true);
  Draw();
  int textPixels = 0;
  for (int y = 4; y < 34; ++y)
    for (int x = 4; x < 120; ++x) {
      SDL_Color c = target.Pixel(x, y);
      // Adds 1 for a yellowish pixel. The limit on blue keeps white from counting.
      textPixels += c.r > 200 && c.g > 200 && c.b < 160;
    }
  EXPECT_GT(textPixels, 20) << "no readout text";
  o.SetVisible(false);
}

TEST_F(RendererTest, ShapeMadeInCodeTakesItsFormFromSetShape) {
  LookDown(10);
  Shape& s = GetScene().Create("Marker").Add<Shape>();
  s.SetShape(ShapeKind::Disc, {3, 0, 3}, 0.5f);
  s.SetColor({0, 1, 0, 1});
  ASSERT_NE(s.Mesh(), nullptr);
  // The bounds follow the outer size, 3 / 2 = 1.5, and not the hole.
  EXPECT_FLOAT_EQ(s.Mesh()->boundsMax.x, 1.5f);
  EXPECT_TRUE(Near(Draw(), background)) << "a ring's hole is filled";
  EXPECT_TRUE(Near(Draw(100 + 20, 100), Lighting::Shade(s.color, {0, 1, 0})));
}

// Seen from the game's slanted view, the top of a box is clearly lighter than the side that faces
// the camera, and both stay within the colour (no face is lit past it).
TEST_F(RendererTest, TopsStandApartFromTheSidesFacingTheCamera) {
  camera->GetTransform().SetPosition({0, 9, -9});
  camera->GetTransform().SetRotation(math::Euler(45, 0, 0));
  AddShape("box", {0, 1, 0}, {3, 2, 3}, "#c0c0c0");
  Draw();
  // The box is centred at y = 1 and is 2 high and 3 deep, so its top is at y = 2 and the face
  // towards the camera at z = -1.5.
  const Vec3 top = camera->WorldToScreen({0, 2, 0}), side = camera->WorldToScreen({0, 1, -1.5f});
  const SDL_Color t = target.Pixel(static_cast<int>(top.x), static_cast<int>(top.y));
  const SDL_Color s = target.Pixel(static_cast<int>(side.x), static_cast<int>(side.y));
  EXPECT_GT(t.r, s.r * 1.4f) << Str(t) << " over " << Str(s);
  EXPECT_LE(t.r, 0xc0);
  // 0.75 * 255 = 191.25 stands in for 0xc0 = 192, well within the tolerance of IsLitShadeOf.
  EXPECT_TRUE(IsLitShadeOf(t, Vec4(0.75f, 0.75f, 0.75f, 1)) && IsLitShadeOf(s, Vec4(0.75f, 0.75f, 0.75f, 1)));
}
