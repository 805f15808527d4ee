#include "app/SpriteSheetDrawer.h"

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiGraphics.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Billboards face the camera, and the game's cameras do not roll, so the projected quad is
// upright: its bounding box is where the picture goes.
SDL_FRect Bounds(const SpriteQuad& q) {
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const SDL_FPoint& p : q.corners) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Cuts the picture to the target's edges, taking the matching part of the texture. SDL's software
// renderer would otherwise make a scratch surface for every stretched copy that crosses an edge.
bool ClipToTarget(SDL_Renderer* renderer, SDL_Texture* texture, SDL_FRect& dst, SDL_Rect& src) {
  int tw = 0, th = 0, w = 0, h = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_GetRendererOutputSize(renderer, &w, &h);
  const float x0 = std::max(dst.x, 0.0f), y0 = std::max(dst.y, 0.0f);
  const float x1 = std::min(dst.x + dst.w, static_cast<float>(w)), y1 = std::min(dst.y + dst.h, static_cast<float>(h));
  if (x1 <= x0 || y1 <= y0) return false;
  const float sx = static_cast<float>(tw) / dst.w, sy = static_cast<float>(th) / dst.h;
  src = {static_cast<int>(std::floor((x0 - dst.x) * sx)), static_cast<int>(std::floor((y0 - dst.y) * sy)), 0, 0};
  src.w = std::max(1, static_cast<int>(std::ceil((x1 - dst.x) * sx)) - src.x);
  src.h = std::max(1, static_cast<int>(std::ceil((y1 - dst.y) * sy)) - src.y);
  dst = {x0, y0, x1 - x0, y1 - y0};
  return true;
}
} // namespace

bool SpriteSheetDrawer::DrawSprite(SDL_Renderer* renderer, const SpriteQuad& quad) {
  if (!renderer || !SpriteSheet::Find(quad.sprite)) return false;
  SDL_FRect dst = Bounds(quad);
  if (dst.w <= 0 || dst.h <= 0) return true;
  // The world's own copy of the drawing: the UI draws the same sprites at other tints, and a
  // copy (rather than triangles) keeps SDL's software renderer from making scratch surfaces.
  SDL_Texture* texture = UiGraphics::For(renderer).Sprite(quad.sprite, std::max(dst.w, dst.h), 2);
  if (!texture) return false;
  SDL_Rect src;
  if (!ClipToTarget(renderer, texture, dst, src)) return true;
  SDL_SetTextureColorMod(texture, quad.tint.r, quad.tint.g, quad.tint.b);
  SDL_SetTextureAlphaMod(texture, quad.tint.a);
  return SDL_RenderCopyF(renderer, texture, &src, &dst) == 0;
}

} // namespace app
