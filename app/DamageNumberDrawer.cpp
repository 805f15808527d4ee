#include "app/DamageNumberDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {
// Text heights as shares of the target's height: a crit is half again as large.
constexpr float HitTextShare = 0.034f;
constexpr float CritTextShare = 0.052f;
constexpr SDL_Color HitColor{255, 255, 255, 255};
constexpr SDL_Color CritColor{255, 190, 40, 255};
// SDL's software renderer re-plans a texture's copies, allocating, whenever the texture is drawn
// with another tint than the last time, or with alpha turning full or not full. So the dark copy
// under a number has a texture of its own (the same text under another key), and no copy is
// drawn at full alpha: every texture keeps one tint and one kind of alpha.
constexpr uint64_t ShadowKeySalt = 0x9e3779b97f4a7c15ull;
constexpr float MostAlpha = 254.0f;
} // namespace

DamageNumberDrawer::DamageNumberDrawer() { RenderHooks::AddUiHook(this); }
DamageNumberDrawer::~DamageNumberDrawer() { RenderHooks::RemoveUiHook(this); }

void DamageNumberDrawer::DrawUi(UiSink& sink, int width, int height) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec2 screen = camera->ScreenSize();
  const float sx = screen.x > 0 ? width / screen.x : 1.0f;
  const float sy = screen.y > 0 ? height / screen.y : 1.0f;
  UiGraphics& graphics = sink.Graphics();
  for (const DamageNumbers::Number& n : _numbers.Numbers()) {
    if (!_numbers.Alive(n)) continue;
    const Vec3 p = camera->WorldToScreen(_numbers.PositionOf(n));
    if (p.z <= 0) continue;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n.value).ptr;
    const std::string_view text(digits, static_cast<size_t>(end - digits));
    const int pixels = std::max(12, static_cast<int>(std::lround(height * (n.crit ? CritTextShare : HitTextShare))));
    const uint64_t key = UiGraphics::TextKey(text, pixels);
    const UiGraphics::TextTexture tex = graphics.Text(key, text, pixels);
    const UiGraphics::TextTexture dark = graphics.Text(key ^ ShadowKeySalt, text, pixels);
    if (!tex.texture || !dark.texture) continue;
    const SDL_Color c = n.crit ? CritColor : HitColor;
    // Whole pixels: a copy that lands between pixels may be drawn as a stretched one.
    const int w = tex.width, h = tex.height;
    const int x = static_cast<int>(std::lround(p.x * sx - static_cast<float>(w) * 0.5f));
    const int y = static_cast<int>(std::lround(p.y * sy - static_cast<float>(h) * 0.5f));
    const auto alpha = static_cast<Uint8>(std::clamp(_numbers.AlphaOf(n), 0.0f, 1.0f) * MostAlpha);
    // A dark copy one pixel down and right keeps light numbers readable on light ground.
    const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fw = static_cast<float>(w),
               fh = static_cast<float>(h);
    sink.Copy(dark.texture, nullptr, {fx + 2, fy + 2, fw, fh}, {0, 0, 0, static_cast<Uint8>(alpha * 0.7f)});
    sink.Copy(tex.texture, nullptr, {fx, fy, fw, fh}, {c.r, c.g, c.b, alpha});
  }
}

} // namespace app
