#include "UiFixture.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

#include <SDL.h>

using namespace engine;

namespace {
// A 270 x 480 software frame: a quarter of the reference canvas, so one pixel is four units.
class UiDraw : public UiFixture {
protected:
  void SetUp() override {
    UiFixture::SetUp();
    // RGBA32 fixes the byte order in memory as red, green, blue, alpha on any platform, which
    // Pixel relies on.
    surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
  }
  void TearDown() override {
    UiCanvas::ReleaseRenderer(renderer); // before the renderer goes: it owns the textures
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    UiFixture::TearDown();
  }
  /// A box at canvas position (x, y) of size (w, h) from the lower-left corner.
  static std::string Box(int x, int y, int w, int h) {
    // Anchors and pivot all sit at the lower-left corner, so position and size are plain canvas
    // units. Box(100, 100, 400, 400) covers pixels x 25 to 125 and y 355 to 455.
    return R"("AnchorMin": [0, 0], "AnchorMax": [0, 0], "Pivot": [0, 0], "AnchoredPosition": [)" + std::to_string(x) +
           ", " + std::to_string(y) + R"(], "SizeDelta": [)" + std::to_string(w) + ", " + std::to_string(h) + "]";
  }
  void Frame() {
    // Opaque black, so an untouched pixel reads as 0, 0, 0 and half opacity comes out as half
    // brightness.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    canvas->Draw(renderer, W, H);
    // SDL may queue draw commands, so they must be carried out before the surface's pixels are
    // read.
    SDL_RenderFlush(renderer);
  }
  SDL_Color Pixel(int x, int y) const {
    const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
  /// Pixels in [x0, x1) x [y0, y1) that pass `test`.
  template <class F> int Count(int x0, int y0, int x1, int y1, F test) const {
    // The upper bounds are exclusive, so neighbouring bands such as 0 to 5 and 5 to 105 share no
    // row.
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += test(Pixel(x, y)) ? 1 : 0;
    return n;
  }
  // The tolerance applies to each channel on its own, and alpha is not compared.
  static bool Near(SDL_Color c, int r, int g, int b, int tol = 12) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
  }
  static bool Bright(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

  static constexpr int W = 270, H = 480;
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
};

TEST_F(UiDraw, ImagesFillsAndLabelsLandWhereTheirRectsAre) {
  MakeCanvas(
      "[" + UiNode("Red", Box(100, 100, 400, 400), R"({"type": "UiImage", "Color": "#FF0000"})") + "," +
          UiNode("Dot", Box(600, 100, 400, 400), R"({"type": "UiImage", "Sprite": "Circle", "Color": "#00FF00"})") +
          "," +
          UiNode("Pie", Box(100, 600, 400, 400),
                 R"({"type": "UiImage", "Color": "#0000FF", "Fill": "Radial360", "FillAmount": 0.25})") +
          "," +
          UiNode("Bar", Box(600, 600, 400, 400),
                 R"({"type": "UiImage", "Color": "#FFFF00", "Fill": "Horizontal", "FillAmount": 0.5})") +
          "," + UiNode("Faded", Box(600, 1100, 400, 300), R"({"type": "UiGroup", "Alpha": 0.5}, {"type": "UiImage"})") +
          "," +
          UiNode("Title", Box(0, 1500, 1080, 400),
                 R"({"type": "UiLabel", "Text": "HELLO", "FontSize": 160, "Alignment": "Center"})") +
          "]",
      W, H);
  Frame();
  // Canvas (x, y) is pixel (x / 4, 480 - y / 4).
  EXPECT_TRUE(Near(Pixel(75, 405), 255, 0, 0));
  // The box starts at pixel 100 / 4 = 25, so x = 20 is just outside.
  EXPECT_TRUE(Near(Pixel(20, 405), 0, 0, 0)) << "left of the red box";
  EXPECT_TRUE(Near(Pixel(200, 405), 0, 255, 0)) << "the circle's centre";
  EXPECT_TRUE(Near(Pixel(152, 357), 0, 0, 0)) << "the circle's corner stays empty";
  // A quarter turn clockwise from the top covers the upper-right quarter only.
  EXPECT_TRUE(Near(Pixel(100, 255), 0, 0, 255));
  // The pie's centre is pixel (75, 280). These two points lie in its upper-left and lower-right
  // quarters, outside the filled one.
  EXPECT_TRUE(Near(Pixel(50, 255), 0, 0, 0));
  EXPECT_TRUE(Near(Pixel(100, 305), 0, 0, 0));
  // The bar spans x 150 to 250, and half a fill ends at 200: 160 is inside, 240 outside.
  EXPECT_TRUE(Near(Pixel(160, 280), 255, 255, 0));
  EXPECT_TRUE(Near(Pixel(240, 280), 0, 0, 0));
  // White at 0.5 over black is about 128. The tight tolerance of 3 would catch the group's alpha
  // being applied twice, which gives 64.
  EXPECT_TRUE(Near(Pixel(200, 170), 128, 128, 128, 3)) << "half opacity over black";
  // The title's text: bright pixels inside its box, centred, and none in the band around it.
  const int inText = Count(0, 5, W, 105, Bright);
  EXPECT_GT(inText, 200);
  int sumX = 0, n = 0;
  for (int y = 5; y < 105; ++y)
    for (int x = 0; x < W; ++x)
      if (Bright(Pixel(x, y))) {
        sumX += x;
        ++n;
      }
  // The mean x of the bright pixels should be the middle of the frame, 270 / 2 = 135. The margin
  // allows for letters of uneven weight.
  EXPECT_NEAR(static_cast<float>(sumX) / n, 135.0f, 6.0f);
  EXPECT_EQ(Count(0, 0, W, 5, Bright) + Count(0, 105, W, 120, Bright), 0);
}

TEST_F(UiDraw, RichTextDrawsColouredRunsAndInlineSprites) {
  MakeCanvas("[" +
                 UiNode("Line", Box(0, 1100, 1080, 300),
                        R"({"type": "UiLabel", "Text": "<color=#00FF00>GO</color> <sprite name=\"IconCoin\">",
                            "FontSize": 120, "Alignment": "Left", "Color": "#FFFFFF"})") +
                 "]",
             W, H);
  Frame();
  // The label's pixels: y 130 .. 205.
  auto green = [](SDL_Color c) { return c.g > 200 && c.r < 60 && c.b < 60; };
  // The bounds are loose because the coin has shading and soft edges. Pure green fails on red, so
  // the two tests never count the same pixel.
  auto gold = [](SDL_Color c) { return c.r > 200 && c.g > 150 && c.g < 230 && c.b < 100; };
  const int greenPixels = Count(0, 130, W, 205, green);
  const int goldPixels = Count(0, 130, W, 205, gold);
  EXPECT_GT(greenPixels, 50);
  EXPECT_GT(goldPixels, 100);
  EXPECT_EQ(Count(0, 130, W, 205, Bright), 0) << "no run is left in the label's white";
  // The coin comes after the word: every gold pixel is right of every green one.
  int lastGreen = 0, firstGold = W;
  for (int y = 130; y < 205; ++y)
    for (int x = 0; x < W; ++x) {
      if (green(Pixel(x, y))) lastGreen = std::max(lastGreen, x);
      if (gold(Pixel(x, y))) firstGold = std::min(firstGold, x);
    }
  EXPECT_LT(lastGreen, firstGold);
  // The icon is about a line high: its height matches the text's.
  int top = H, bottom = 0;
  for (int y = 130; y < 205; ++y)
    for (int x = firstGold; x < W; ++x)
      if (gold(Pixel(x, y))) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // Font size 120 is 30 pixels here, and a line is taken as 1.16 times that, about 35 pixels.
  EXPECT_NEAR(bottom - top, 30 * 1.16f, 6);
}

TEST_F(UiDraw, TextTexturesAreMadeOncePerTextAndRemadeWhenItChanges) {
  MakeCanvas(
      "[" + UiNode("Count", Box(0, 1500, 1080, 300), R"({"type": "UiLabel", "Text": "12", "FontSize": 100})") + "," +
          UiNode("Other", Box(0, 1000, 1080, 300), R"({"type": "UiLabel", "Text": "12", "FontSize": 100})") + "]",
      W, H);
  // The same per-renderer object that the canvas draws through, so its count shows what Frame
  // created.
  UiGraphics& g = UiGraphics::For(renderer);
  Frame();
  EXPECT_EQ(g.TextTextureCount(), 1u) << "the same text at the same size is one texture";
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(g.TextTextureCount(), 1u);
  At<UiLabel>("Count")->SetText("13");
  Frame();
  // "12" is still drawn by the other label, so both textures are in use.
  EXPECT_EQ(g.TextTextureCount(), 2u);
  // Text nobody draws any more is let go after a few seconds of frames.
  At<UiLabel>("Other")->SetText("13");
  // Both labels now say "13". The old texture is dropped by frames passing without its use, so the
  // frames have to be drawn.
  for (int i = 0; i < 300; ++i) Frame();
  EXPECT_EQ(g.TextTextureCount(), 1u);
}

TEST_F(UiDraw, AutoSizeShrinksLongTextIntoItsRect) {
  MakeCanvas(
      "[" +
          UiNode("Fit", Box(0, 1000, 400, 200),
                 R"({"type": "UiLabel", "Text": "Upgrade everything now", "AutoSize": true,
                            "MinFontSize": 20, "MaxFontSize": 200, "Wrap": false})") +
          "," +
          UiNode("Short", Box(0, 500, 400, 200),
                 R"({"type": "UiLabel", "Text": "Hi", "AutoSize": true, "MinFontSize": 20, "MaxFontSize": 120})") +
          "]",
      W, H);
  Frame();
  UiLabel* fit = At<UiLabel>("Fit");
  // Wrapping is off, so the size alone must make the text fit: 22 characters in 400 units need far
  // less than the maximum of 200.
  EXPECT_LT(fit->ResolvedFontSize(), 60);
  EXPECT_GE(fit->ResolvedFontSize(), 20);
  EXPECT_LE(fit->TextPixelSize().x, 100.5f); // 400 units are 100 pixels
  // Short text grows to the maximum and stops there, though the box is 200 high.
  EXPECT_FLOAT_EQ(At<UiLabel>("Short")->ResolvedFontSize(), 120);
}

TEST_F(UiDraw, AMissingSpriteIsLoggedOnceAndDrawnMagenta) {
  MakeCanvas("[" + UiNode("Lost", Box(100, 100, 400, 400), R"({"type": "UiImage", "Sprite": "NoSuchSprite"})") + "]", W,
             H);
  // Two frames, so that a message repeated per draw would raise the count below to 2.
  Frame();
  Frame();
  EXPECT_TRUE(Near(Pixel(75, 405), 255, 0, 255));
  EXPECT_EQ(log->Count(LogLevel::Error, "NoSuchSprite"), 1);
}
} // namespace
