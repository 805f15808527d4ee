/*
 * Turns float colours into 8-bit SDL colours, either dimmed by how a face is turned or unchanged.
 */
#include "engine/render/Lighting.h"

#include <algorithm>

namespace engine {

namespace {
// Adding 0.5 rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

Vec3 Lighting::SunDirection() {
  static const Vec3 dir = glm::normalize(Vec3(0.35f, -1.0f, 0.45f));
  return dir;
}

float Lighting::Intensity(const Vec3& normal) {
  const Vec3 n = math::SafeNormalize(normal);
  const float lambert = std::max(0.0f, -glm::dot(n, SunDirection()));
  // Facing straight up gives about 0.45 + 0.4 * 0.87 + 0.15 = 0.95; straight down leaves 0.45.
  return std::min(1.0f, Ambient + Diffuse * lambert + Sky * std::max(0.0f, n.y));
}

SDL_Color Lighting::Shade(const Vec4& c, const Vec3& normal) {
  float k = Intensity(normal);
  return SDL_Color{Channel(c.r * k), Channel(c.g * k), Channel(c.b * k), Channel(c.a)};
}

SDL_Color Lighting::Flat(const Vec4& c) { return SDL_Color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

} // namespace engine
