/*
 * Checks vector sprites from JSON to pixels. Named sprites are looked up in the sheet and
 * rasterised to see that they cover a sensible part of their square, a small hand-written drawing
 * is compared pixel by pixel, and malformed drawings must be refused with an error text. Rasterize
 * hands back an SDL surface that the caller has to free.
 */
#include "engine/ui/SpriteSheet.h"

#include "support/TestWorld.h"

#include <SDL.h>

using namespace engine;

namespace {
using SpriteSheets = TestWorld;

// Share of a drawing's pixels that are at least half opaque, rasterised at 64 x 64.
float Coverage(const VectorSprite& s) {
  SDL_Surface* surf = s.Rasterize(64, 64);
  if (!surf) return 0;
  int covered = 0;
  // Rows are stepped by pitch, which may be larger than width * 4. The fourth byte of a pixel is
  // its alpha, and above 127 counts as covered.
  for (int y = 0; y < surf->h; ++y)
    for (int x = 0; x < surf->w; ++x)
      covered += static_cast<const Uint8*>(surf->pixels)[y * surf->pitch + x * 4 + 3] > 127;
  SDL_FreeSurface(surf);
  // 64 * 64 = 4096 pixels. A failed rasterisation returns 0 above, which then fails the caller's
  // lower bound.
  return covered / 4096.0f;
}

TEST_F(SpriteSheets, EveryGameSpriteLoadsAndDrawsSomething) {
  // Starts from an empty sheet, so sprites found by an earlier test cannot hide a load that fails
  // now.
  SpriteSheet::Clear();
  for (const char* name :
       {"IconCoin",     "IconHPAmmoMax", "Club",         "Machete", "Axe",  "Pistol_Eagle", "Revolver",
        "SMG",          "Shotgun",       "Scrap",        "Pharma",  "Food", "Ring",         "Circle",
        "RoundedPanel", "JoystickBase",  "JoystickKnob", "Star",    "Lock", "Arrow"}) {
    SCOPED_TRACE(name);
    const VectorSprite* s = SpriteSheet::Find(name);
    ASSERT_NE(s, nullptr);
    const float coverage = Coverage(*s);
    EXPECT_GT(coverage, 0.1f);
    EXPECT_LT(coverage, 0.95f) << "an icon that fills its square is probably drawn wrong";
  }
  EXPECT_EQ(log->Count(LogLevel::Error), 0);
}

TEST_F(SpriteSheets, RasterisingPaintsShapesInOrderWithSoftEdges) {
  const auto j = nlohmann::json::parse(R"({"size": [10, 10], "shapes": [
      {"type": "rect", "min": [0, 0], "max": [10, 10], "color": "#FF0000"},
      {"type": "circle", "center": [5, 5], "radius": 3, "color": "#0000FF"},
      {"type": "rect", "min": [0, 0], "max": [2, 2], "erase": true}]})");
  VectorSprite s;
  std::string error;
  ASSERT_TRUE(VectorSprite::FromJson(j, s, error)) << error;
  // Ten units onto ten pixels: one pixel per unit, so pixel (x, y) has its centre at (x + 0.5, y +
  // 0.5).
  SDL_Surface* surf = s.Rasterize(10, 10);
  ASSERT_NE(surf, nullptr);
  auto px = [&](int x, int y) { return static_cast<const Uint8*>(surf->pixels) + y * surf->pitch + x * 4; };
  EXPECT_EQ(px(5, 5)[2], 255) << "the later circle is on top";
  EXPECT_EQ(px(5, 5)[0], 0);
  EXPECT_EQ(px(9, 9)[0], 255);
  EXPECT_EQ(px(0, 0)[3], 0) << "erased corner";
  // This pixel's centre is 0.085 units inside the circle's edge: blue over red, about 58 : 42.
  const Uint8* edge = px(7, 6);
  // The centre (7.5, 6.5) lies 2.915 from (5, 5), so coverage is about 3 - 2.915 + 0.5 = 0.585:
  // blue 0.585 * 255 = 149, and red keeps the other 106.
  EXPECT_NEAR(edge[2], 149, 3);
  EXPECT_NEAR(edge[0], 106, 3);
  SDL_FreeSurface(surf);
}

TEST_F(SpriteSheets, BrokenDrawingsAreRefusedWithAReason) {
  // In order: no shapes list, an unknown type, a polygon of two points, a circle without a centre,
  // a zero width, and a colour that is not in hex form.
  const char* broken[] = {
      R"({"size": [10, 10]})",
      R"({"shapes": [{"type": "blob"}]})",
      R"({"shapes": [{"type": "polygon", "points": [[0, 0], [1, 1]]}]})",
      R"({"shapes": [{"type": "circle", "radius": 3}]})",
      R"({"size": [0, 10], "shapes": []})",
      R"({"shapes": [{"type": "circle", "center": [1, 1], "radius": 1, "color": "red"}]})",
  };
  for (const char* text : broken) {
    SCOPED_TRACE(text);
    VectorSprite s;
    std::string error;
    EXPECT_FALSE(VectorSprite::FromJson(nlohmann::json::parse(text), s, error));
    EXPECT_FALSE(error.empty());
  }
}
} // namespace
