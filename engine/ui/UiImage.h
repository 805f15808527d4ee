#pragma once
#include "engine/ui/UiBox.h"
#include "engine/ui/UiElement.h"

#include <string>

struct SDL_Texture;

namespace engine {

enum class ImageFill { None, Horizontal, Radial360 };
/// Where a fill starts: Left or Right for horizontal fills; Top, Right, Bottom or Left for radial.
enum class FillOrigin { Left, Right, Top, Bottom };

/// A sprite (or a plain colour) over its rectangle, tinted, optionally partly filled.
class UiImage : public UiElement {
  SCRAPDAYS_COMPONENT(UiImage)
public:
  /// Sprite name in assets/sprites; empty draws a plain rectangle of Color.
  std::string Sprite;
  /// Tint multiplied into the sprite (alpha included).
  Vec4 Color{1};
  /// None draws it whole; Horizontal and Radial360 draw FillAmount of it.
  ImageFill Fill = ImageFill::None;
  /// Share drawn when filling, 0..1.
  float FillAmount = 1;
  /// Start of the fill (horizontal: Left/Right; radial: Top/Right/Bottom/Left).
  FillOrigin Origin = FillOrigin::Top;
  /// Radial fills turn clockwise from their origin when true.
  bool Clockwise = true;
  /// Fits the sprite inside the rectangle keeping its proportions.
  bool PreserveAspect = false;
  /// Scale of a nine-part panel's corners: sprite units to canvas units.
  float SliceScale = 1;

  void Configure(const Config& cfg) override;
  void Draw(UiDrawContext& ctx) override;
  void SetFillAmount(float amount);

private:
  void DrawSliced(UiDrawContext& ctx, SDL_Texture* tex, SDL_Texture* stretched, const UiBox& box, float slice,
                  Vec2 spriteSize, const Vec4& color) const;
  void DrawHorizontal(UiDrawContext& ctx, SDL_Texture* tex, const UiBox& box, const Vec4& color) const;
  void DrawRadial(UiDrawContext& ctx, SDL_Texture* tex, const UiBox& box, const Vec4& color) const;
};

} // namespace engine
