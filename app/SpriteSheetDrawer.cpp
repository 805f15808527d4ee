#include "app/SpriteSheetDrawer.h"

#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiGraphics.h"

#include <algorithm>
#include <cmath>

namespace {
float Longest(const SpriteQuad& q) {
  auto len = [](SDL_FPoint a, SDL_FPoint b) { return std::hypot(a.x - b.x, a.y - b.y); };
  return std::max(len(q.corners[0], q.corners[1]), len(q.corners[1], q.corners[2]));
}
} // namespace

bool SpriteSheetDrawer::DrawSprite(SDL_Renderer* renderer, const SpriteQuad& quad) {
  if (!renderer || !SpriteSheet::Find(quad.sprite)) return false;
  SDL_Texture* texture = UiGraphics::For(renderer).Sprite(quad.sprite, Longest(quad));
  if (!texture) return false;
  static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{quad.corners[i], quad.tint, uv[i]};
  return SDL_RenderGeometry(renderer, texture, v, 4, indices, 6) == 0;
}
