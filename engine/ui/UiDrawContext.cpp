/*
 * Turns drawing in canvas units into pixel geometry for a sink, applying the canvas mapping, the
 * current opacity and a stack of clips. Sprite goes through Quad, and Quad through Triangles,
 * where points become vertices; CopyPixels takes a pixel rectangle and bypasses the mapping. The
 * scale is read once at construction, so the canvas size must be set before a context is made.
 */
#include "engine/ui/UiDrawContext.h"

#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"

#include <algorithm>
#include <cmath>

namespace engine {

UiDrawContext::UiDrawContext(UiSink& sink, const UiCanvas& canvas)
    : _sink(sink), _graphics(sink.Graphics()), _canvas(canvas), _scale(canvas.Scale()) {}

Vec2 UiDrawContext::ToPixels(Vec2 point) const { return _canvas.CanvasToScreen(point); }

SDL_Color UiDrawContext::ToColor(const Vec4& c) const {
  // Clamping comes first so that values outside 0..1 cannot wrap in the byte; 0.5 becomes 127.5
  // and rounds to 128.
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a * _alpha)};
}

void UiDrawContext::PushClip(const UiBox& box) {
  // Pushes past the limit are only counted, so that their pops do not remove an outer clip; the
  // 16th clip stays in force meanwhile.
  if (_clipDepth == MaxClips) {
    ++_overflow;
    return;
  }
  _clips[_clipDepth] = _clipDepth > 0 ? box.Intersect(_clips[_clipDepth - 1]) : box;
  ++_clipDepth;
  ApplyClip();
}

void UiDrawContext::PopClip() {
  if (_overflow > 0) {
    --_overflow;
    return;
  }
  if (_clipDepth == 0) return;
  --_clipDepth;
  ApplyClip();
}

void UiDrawContext::ApplyClip() {
  if (_clipDepth == 0) {
    _sink.SetClip(nullptr);
    return;
  }
  const UiBox& b = _clips[_clipDepth - 1];
  const Vec2 tl = ToPixels({b.min.x, b.max.y});
  const Vec2 br = ToPixels({b.max.x, b.min.y});
  // Rounded outwards so that partly covered pixels stay inside: edges at 10.4 and 20.2 give x 10
  // and width 11.
  SDL_Rect r{static_cast<int>(std::floor(tl.x)), static_cast<int>(std::floor(tl.y)), 0, 0};
  r.w = std::max(0, static_cast<int>(std::ceil(br.x)) - r.x);
  r.h = std::max(0, static_cast<int>(std::ceil(br.y)) - r.y);
  // An empty clip rectangle would mean "no clipping" to the renderer; keep one pixel offscreen.
  if (r.w == 0 || r.h == 0) r = {-2, -2, 1, 1};
  _sink.SetClip(&r);
}

void UiDrawContext::Quad(SDL_Texture* texture, const UiBox& box, const Vec4& uv, const Vec4& color) {
  const Vec2 points[4] = {
      {box.min.x, box.max.y}, {box.max.x, box.max.y}, {box.max.x, box.min.y}, {box.min.x, box.min.y}};
  const Vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
  // The corners run clockwise from the upper left; both triangles share the diagonal to the lower
  // right.
  static constexpr int indices[6] = {0, 1, 2, 0, 2, 3};
  Triangles(texture, points, uvs, 4, indices, 6, color, true);
}

void UiDrawContext::Sprite(std::string_view name, const UiBox& box, const Vec4& color) {
  const float longest = std::max(box.Width(), box.Height()) * _scale;
  Quad(_graphics.Sprite(name, longest), box, {0, 0, 1, 1}, color);
}

void UiDrawContext::Triangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count, const int* indices,
                              int indexCount, const Vec4& color, bool snap) {
  constexpr int MaxVertices = 64;
  // The vertices live in a fixed array on the stack, so a larger batch is not drawn at all.
  if (count <= 0 || count > MaxVertices) return;
  const SDL_Color c = ToColor(color);
  if (c.a == 0) return;
  SDL_Vertex v[MaxVertices];
  for (int i = 0; i < count; ++i) {
    const Vec2 p = snap ? glm::round(ToPixels(points[i])) : ToPixels(points[i]);
    v[i] = {{p.x, p.y}, c, {uvs[i].x, uvs[i].y}};
  }
  _sink.Geometry(texture, v, count, indices, indexCount);
}

void UiDrawContext::CopyPixels(SDL_Texture* texture, const SDL_FRect& dst, const Vec4& color) {
  if (!texture) return;
  const SDL_Color c = ToColor(color);
  if (c.a == 0) return;
  _sink.Copy(texture, nullptr, dst, c);
}

void UiDrawContext::Finish() {
  _clipDepth = 0;
  _overflow = 0;
  _sink.SetClip(nullptr);
}

} // namespace engine
