/*
 * Draws a plain colour or a sprite over a UI rectangle. Draw takes the laid-out rectangle, shrinks
 * it when proportions must be kept, and picks one of four routes: nine-part panel, whole quad,
 * horizontal strip or radial fan. The two partial routes read FillAmount directly and rely on Draw
 * having ruled out empty boxes and fills that are empty or full. Canvas y runs up while texture v
 * runs down, so DrawSliced and DrawRadial pair the top edge with v = 0.
 */
#include "engine/ui/UiImage.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

REGISTER_COMPONENT(UiImage);

void UiImage::Configure(const Config& cfg) {
  UiElement::Configure(cfg);
  cfg.Get("Sprite", Sprite);
  cfg.Get("Color", Color);
  cfg.OneOf("Fill", Fill,
            {{"None", ImageFill::None}, {"Horizontal", ImageFill::Horizontal}, {"Radial360", ImageFill::Radial360}});
  // Must come between reading Fill and reading Origin: the general default, Top, means nothing to
  // a horizontal fill, and an Origin given in the config still wins.
  if (Fill == ImageFill::Horizontal) Origin = FillOrigin::Left;
  cfg.OneOf("Origin", Origin,
            {{"Left", FillOrigin::Left},
             {"Right", FillOrigin::Right},
             {"Top", FillOrigin::Top},
             {"Bottom", FillOrigin::Bottom}});
  float amount = 1;
  if (cfg.Get("FillAmount", amount)) SetFillAmount(amount);
  cfg.Get("Clockwise", Clockwise);
  cfg.Get("PreserveAspect", PreserveAspect);
  cfg.Get("SliceScale", SliceScale);
}

// NaN fails ordinary comparisons, so it is turned into 0 here and such an image draws nothing.
void UiImage::SetFillAmount(float amount) { FillAmount = std::isnan(amount) ? 0.0f : math::Clamp01(amount); }

namespace {
// The smaller of the two ratios decides, so the sprite touches one pair of sides and is centred
// between the others: a 20x20 sprite in a 100x50 box gets scale 2.5 and becomes 50x50.
UiBox FitAspect(const UiBox& box, Vec2 spriteSize) {
  const float s = std::min(box.Width() / spriteSize.x, box.Height() / spriteSize.y);
  const Vec2 size = spriteSize * s;
  const Vec2 min = box.Center() - size * 0.5f;
  return {min, min + size};
}
} // namespace

void UiImage::Draw(UiDrawContext& ctx) {
  UiRect* rect = Rect();
  if (!rect) return;
  const Vec4 color = Color * StateTint;
  const VectorSprite* sprite = Sprite.empty() ? nullptr : &SpriteSheet::Get(Sprite);
  UiBox box = rect->Rect();
  if (sprite && PreserveAspect) box = FitAspect(box, sprite->size);
  const float fill = Fill == ImageFill::None ? 1.0f : FillAmount;
  // Besides saving work, this keeps DrawRadial from dividing by a zero width or height.
  if (fill <= 0 || box.Width() <= 0 || box.Height() <= 0) return;
  // Slicing applies to whole images only; a sprite with a slice border that is partly filled goes
  // through the ordinary fill routes.
  const bool sliced = sprite && sprite->slice > 0 && Fill == ImageFill::None;
  // A sliced panel is rasterised so that its corners come out at their drawn pixel size.
  const float pixels = sliced ? std::max(sprite->size.x, sprite->size.y) * SliceScale * ctx.Scale()
                              : std::max(box.Width(), box.Height()) * ctx.Scale();
  SDL_Texture* tex = sprite ? ctx.Graphics().Sprite(Sprite, pixels) : nullptr;
  if (sliced)
    DrawSliced(ctx, tex, ctx.Graphics().Sprite(Sprite, pixels, 1), box, sprite->slice, sprite->size, color);
  else if (fill >= 1)
    ctx.Quad(tex, box, {0, 0, 1, 1}, color);
  else if (Fill == ImageFill::Horizontal)
    DrawHorizontal(ctx, tex, box, color);
  else
    DrawRadial(ctx, tex, box, color);
}

void UiImage::DrawSliced(UiDrawContext& ctx, SDL_Texture* tex, SDL_Texture* stretched, const UiBox& box, float slice,
                         Vec2 spriteSize, const Vec4& color) const {
  // Corners keep their size; edges stretch one way, the middle both ways.
  const float border = std::min({slice * SliceScale, box.Width() * 0.5f, box.Height() * 0.5f});
  // Capping the border at half the box keeps opposite corners from overlapping: a border of 20 in
  // a box 30 wide shrinks to 15, and the middle column gets no width.
  const float xs[4] = {box.min.x, box.min.x + border, box.max.x - border, box.max.x};
  const float ys[4] = {box.max.y, box.max.y - border, box.min.y + border, box.min.y};
  // Texture cuts use the full slice even when the border was capped, so small panels show
  // scaled-down corners, not cropped ones.
  const float us[4] = {0, slice / spriteSize.x, 1 - slice / spriteSize.x, 1};
  const float vs[4] = {0, slice / spriteSize.y, 1 - slice / spriteSize.y, 1};
  Vec2 points[16], uvs[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      points[r * 4 + c] = {xs[c], ys[r]};
      uvs[r * 4 + c] = {us[c], vs[r]};
    }
  // Corners come from one texture, the stretched edges and middle from its twin (see UiGraphics).
  int corners[24], rest[30];
  // Of the nine cells, four are corners and five are not; at six indices a cell that fills the
  // arrays exactly, 24 and 30.
  int nc = 0, nr = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Point i is the cell's top-left, i + 1 its right neighbour and i + 4 the one below. The
      // middle cell has i = 5 and gives triangles 5, 6, 10 and 5, 10, 9.
      const int i = r * 4 + c;
      const bool corner = r != 1 && c != 1;
      for (int k : {i, i + 1, i + 5, i, i + 5, i + 4}) (corner ? corners[nc++] : rest[nr++]) = k;
    }
  ctx.Triangles(tex, points, uvs, 16, corners, nc, color, true);
  ctx.Triangles(stretched, points, uvs, 16, rest, nr, color, true);
}

// Cuts the box and the texture range by the same share, so the sprite is uncovered and not
// squeezed. With a box from 0 to 200 and a fill of 0.25 from the right, the strip starts at x =
// 150 and u = 0.75.
void UiImage::DrawHorizontal(UiDrawContext& ctx, SDL_Texture* tex, const UiBox& box, const Vec4& color) const {
  UiBox part = box;
  Vec4 uv{0, 0, 1, 1};
  if (Origin == FillOrigin::Right) {
    part.min.x = box.max.x - box.Width() * FillAmount;
    uv.x = 1 - FillAmount;
  } else {
    part.max.x = box.min.x + box.Width() * FillAmount;
    uv.z = FillAmount;
  }
  ctx.Quad(tex, part, uv, color);
}

void UiImage::DrawRadial(UiDrawContext& ctx, SDL_Texture* tex, const UiBox& box, const Vec4& color) const {
  // A fan from the centre to points on the rectangle's edge: the sweep's two ends and every
  // corner in between, which is exact for a rectangle.
  const Vec2 c = box.Center();
  const Vec2 half = box.Size() * 0.5f;
  // Angles are in degrees, counter-clockwise from the right, with y up; 90 is therefore the top.
  float start = 90;
  if (Origin == FillOrigin::Right) start = 0;
  if (Origin == FillOrigin::Bottom) start = 270;
  if (Origin == FillOrigin::Left) start = 180;
  const float dir = Clockwise ? -1.0f : 1.0f;
  const float sweep = FillAmount * 360.0f;
  const float corner = glm::degrees(std::atan2(half.y, half.x));
  float steps[6] = {0};
  int count = 1;
  for (float a : {corner, 180 - corner, 180 + corner, 360 - corner}) {
    // Degrees the sweep travels before it meets this corner. Adding 720 keeps the value positive,
    // as fmod would otherwise return negative results. For a square filled by half clockwise from
    // the top, the corners lie at 45, 315, 225 and 135; those below 180 stay, giving steps 0, 45,
    // 135, 180.
    const float s = std::fmod((a - start) * dir + 720.0f, 360.0f);
    if (s > 0 && s < sweep) steps[count++] = s;
  }
  // At most four corners: sorted in place by hand, since std::sort's unrolled insertion step trips
  // GCC's -O2 array-bounds warning on a six-element array.
  for (int i = 2; i < count; ++i)
    for (int j = i; j > 1 && steps[j - 1] > steps[j]; --j) std::swap(steps[j - 1], steps[j]);
  // Goes in after sorting because it exceeds every corner kept. Start, four corners and end are at
  // most six steps.
  steps[count++] = sweep;
  Vec2 points[7], uvs[7];
  points[0] = c;
  for (int i = 0; i < count; ++i) {
    const float a = glm::radians(start + dir * steps[i]);
    const Vec2 d{std::cos(a), std::sin(a)};
    // Distance to whichever side the ray hits first. A ray parallel to a pair of sides gets a huge
    // distance for them, which avoids dividing by zero and lets the other pair decide.
    const float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                             std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    points[i + 1] = c + d * t;
  }
  for (int i = 0; i <= count; ++i)
    uvs[i] = {(points[i].x - box.min.x) / box.Width(), (box.max.y - points[i].y) / box.Height()};
  int indices[18];
  int n = 0;
  for (int i = 1; i < count; ++i) {
    indices[n++] = 0;
    indices[n++] = i;
    indices[n++] = i + 1;
  }
  ctx.Triangles(tex, points, uvs, count + 1, indices, n, color);
}

} // namespace engine
