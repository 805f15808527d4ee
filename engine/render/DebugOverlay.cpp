#include "engine/render/DebugOverlay.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Lighting.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"

#include <fmt/format.h>
#include <string_view>

namespace engine {

namespace {
constexpr int FontSize = 18;
constexpr float ReadoutPeriod = 0.5f;  // seconds over which fps and cost are averaged
constexpr float LineHalfWidth = 0.75f; // pixels
constexpr SDL_Color TextColor{255, 255, 120, 255};

// Clips the segment to the near side of the view (depth >= 0 in clip space).
bool ClipNear(Vec4& a, Vec4& b) {
  if (a.z < 0 && b.z < 0) return false;
  // The factor is where depth crosses 0: from z -1 to z 3 it is -1 / -4 = 0.25, and -1 + 0.25 * 4
  // = 0. Clipping comes before the division by w, while points along the segment still interpolate
  // linearly.
  if (a.z < 0) a = a + (b - a) * (a.z / (a.z - b.z));
  if (b.z < 0) b = b + (a - b) * (b.z / (b.z - a.z));
  return true;
}
} // namespace

DebugOverlay::DebugOverlay() {
  _text.reserve(64);
  _lineVertices.reserve(DebugDraw::MaxLines * 4);
  _lineIndices.reserve(DebugDraw::MaxLines * 6);
  for (int q = 0; q < static_cast<int>(DebugDraw::MaxLines); ++q)
    for (int i : {0, 1, 2, 0, 2, 3}) _lineIndices.push_back(q * 4 + i);
}

DebugOverlay::~DebugOverlay() = default;

void DebugOverlay::SetVisible(bool visible) {
  _visible = visible;
  // Hiding the overlay also switches off line collection and drops the lines already held.
  DebugDraw::SetEnabled(visible);
}

void DebugOverlay::RecordFrame(float realSeconds, float costMs) {
  _windowSeconds += realSeconds;
  _windowCost += costMs;
  ++_windowFrames;
  if (_windowSeconds < ReadoutPeriod) return;
  // Frames over total time, so long frames weigh in fully: 30 frames in 0.5 s read as 60 fps.
  // Until the first period is over the text stays empty and DrawReadout shows a placeholder.
  _fps = static_cast<float>(_windowFrames) / _windowSeconds;
  _frameMs = _windowCost / static_cast<float>(_windowFrames);
  _windowSeconds = _windowCost = 0;
  _windowFrames = 0;
  _text.clear();
  fmt::format_to(std::back_inserter(_text), "{:.0f} fps  {:.1f} ms", _fps, _frameMs);
}

namespace {
double MsSince(Uint64 start) {
  return static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
         static_cast<double>(SDL_GetPerformanceFrequency());
}
} // namespace

void DebugOverlay::Collect() {
  if (!_visible) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  DebugDraw::CollectFromSources();
  _ownMs += MsSince(start);
}

void DebugOverlay::Draw(UiSink& sink, const Camera* camera, int width, int height) {
  if (!_visible) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  if (camera) DrawLines(sink, *camera, width, height);
  DrawReadout(sink);
  _ownMs += MsSince(start);
  ++_ownFrames;
}

void DebugOverlay::DrawLines(UiSink& sink, const Camera& camera, int width, int height) {
  const Mat4 vp = camera.ProjectionFor(static_cast<float>(width) / static_cast<float>(height)) * camera.View();
  auto toScreen = [&](const Vec4& p) {
    float w = p.w > 1e-6f ? p.w : 1e-6f;
    return Vec2((p.x / w * 0.5f + 0.5f) * static_cast<float>(width),
                (0.5f - p.y / w * 0.5f) * static_cast<float>(height));
  };
  // A renderer that draws on the graphics card takes every line as a thin quad of one list in one
  // call: thousands of lines drawn one by one, each with its colour set, cost such a window most
  // of a frame. SDL's software renderer draws a line far faster than two triangles, so it gets
  // the lines one by one, with the colour set only when it changes. Either way opaque.
  SDL_Renderer* renderer = sink.Renderer();
  if (!renderer) {
    _linesAsQuads = true;
    _linesOwner = nullptr;
  } else if (_linesOwner != renderer) {
    SDL_RendererInfo info{};
    _linesAsQuads =
        SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::string_view(info.name) != "software";
    _linesOwner = renderer;
  }
  _lineVertices.clear();
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_Color current{0, 0, 0, 0};
  for (const DebugDraw::Line& l : DebugDraw::Lines()) {
    Vec4 a = vp * Vec4(l.a, 1.0f), b = vp * Vec4(l.b, 1.0f);
    // Wholly beyond one side of the view: nothing of it is seen.
    if ((a.x > a.w && b.x > b.w) || (a.x < -a.w && b.x < -b.w) || (a.y > a.w && b.y > b.w) ||
        (a.y < -a.w && b.y < -b.w))
      continue;
    if (!ClipNear(a, b)) continue;
    const Vec2 pa = toScreen(a), pb = toScreen(b);
    SDL_Color c = Lighting::Flat(l.color);
    c.a = 255;
    if (!_linesAsQuads) {
      if (c.r != current.r || c.g != current.g || c.b != current.b || current.a == 0) {
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        current = c;
      }
      SDL_RenderDrawLineF(renderer, pa.x, pa.y, pb.x, pb.y);
      continue;
    }
    const Vec2 along = pb - pa;
    const float length = glm::length(along);
    if (length < 1e-3f) continue;
    const Vec2 side = Vec2(-along.y, along.x) * (LineHalfWidth / length);
    _lineVertices.push_back({{pa.x - side.x, pa.y - side.y}, c, {0, 0}});
    _lineVertices.push_back({{pa.x + side.x, pa.y + side.y}, c, {0, 0}});
    _lineVertices.push_back({{pb.x + side.x, pb.y + side.y}, c, {0, 0}});
    _lineVertices.push_back({{pb.x - side.x, pb.y - side.y}, c, {0, 0}});
  }
  // Four corners a quad, two triangles through the shared indices made once.
  if (!_lineVertices.empty())
    sink.Geometry(nullptr, _lineVertices.data(), static_cast<int>(_lineVertices.size()), _lineIndices.data(),
                  static_cast<int>(_lineVertices.size() / 4 * 6));
  if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The readout's text is the UI's cached text, tinted: it changes twice a second at most.
void DebugOverlay::DrawReadout(UiSink& sink) {
  const std::string_view text = _text.empty() ? std::string_view("-- fps") : std::string_view(_text);
  sink.Fill({4, 4, static_cast<float>(std::max(_textW, 90) + 12), static_cast<float>(std::max(_textH, FontSize) + 8)},
            {0, 0, 0, 170});
  const UiGraphics::TextTexture t = sink.Graphics().Text(UiGraphics::TextKey(text, FontSize), text, FontSize);
  if (!t.texture) return;
  _textW = t.width;
  _textH = t.height;
  sink.Copy(t.texture, nullptr, {10, 8, static_cast<float>(t.width), static_cast<float>(t.height)}, TextColor);
}

} // namespace engine
