#pragma once
#include "engine/ui/UiBox.h"

#include <SDL.h>
#include <string_view>

namespace engine {

class UiCanvas;
class UiGraphics;
class UiSink;

/// What a UI element draws with: the sink its pictures go to, the canvas's mapping to pixels,
/// the opacity of the groups above it, and a stack of clip rectangles. Nothing here allocates.
class UiDrawContext {
public:
  UiDrawContext(UiSink& sink, const UiCanvas& canvas);

  UiSink& Sink() const { return _sink; }
  UiGraphics& Graphics() const { return _graphics; }
  /// Pixels per canvas unit.
  float Scale() const { return _scale; }
  /// The window pixel of a canvas point.
  Vec2 ToPixels(Vec2 point) const;
  /// Opacity of everything drawn now (the groups and views above), 0..1.
  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha) { _alpha = alpha; }
  /// A colour as the renderer wants it, with the current opacity applied.
  SDL_Color ToColor(const Vec4& color) const;

  /// Restricts drawing to a canvas box (intersected with the current clip) until PopClip.
  void PushClip(const UiBox& box);
  void PopClip();

  /// A box filled with a colour, or with `texture` over texture coordinates `uv` (u0, v0, u1, v1;
  /// v runs downwards). Boxes are in canvas units.
  void Quad(SDL_Texture* texture, const UiBox& box, const Vec4& uv, const Vec4& color);
  /// A sprite stretched over a box.
  void Sprite(std::string_view name, const UiBox& box, const Vec4& color);
  /// Triangles in canvas units with texture coordinates (indices into `points`). With `snap`
  /// the corners land on whole pixels, so that neighbouring pieces meet without a seam.
  void Triangles(SDL_Texture* texture, const Vec2* points, const Vec2* uvs, int count, const int* indices,
                 int indexCount, const Vec4& color, bool snap = false);

  /// A texture copied to a pixel rectangle, tinted (the current opacity applied).
  void CopyPixels(SDL_Texture* texture, const SDL_FRect& dst, const Vec4& color);

  /// Ends drawing: lifts the clip.
  void Finish();

private:
  static constexpr int MaxClips = 16;
  void ApplyClip();

  UiSink& _sink;
  UiGraphics& _graphics;
  const UiCanvas& _canvas;
  float _scale;
  float _alpha = 1;
  UiBox _clips[MaxClips];
  int _clipDepth = 0;
  int _overflow = 0; // pushes beyond MaxClips, matched by pops
};

} // namespace engine
