#pragma once
#include "engine/core/Math.h"

#include <SDL2/SDL.h>

namespace engine {

/// The one light of the world: a sun from above, a little from the south-west, plus ambient and
/// a light from the open sky that only faces turned up receive, so that the tops of things stand
/// apart from their sides in the top-down view. Both renderers light with these same numbers.
class Lighting {
public:
  /// Unit direction the sunlight travels in.
  static Vec3 SunDirection();
  static constexpr float Ambient = 0.45f;
  static constexpr float Diffuse = 0.4f;
  static constexpr float Sky = 0.15f;

  /// Light factor (Ambient..1) on a face with this outward normal.
  static float Intensity(const Vec3& normal);
  /// The colour of a face lit with Intensity(normal), alpha unchanged.
  static SDL_Color Shade(const Vec4& color, const Vec3& normal);
  /// The colour unlit (sprites).
  static SDL_Color Flat(const Vec4& color);
};

} // namespace engine
