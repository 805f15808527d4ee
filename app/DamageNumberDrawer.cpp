/*
 * Draws the live damage numbers as a UI hook, registered for exactly as long as the object exists.
 * Each draw projects a number's world position through the main camera, scales it to the render
 * target, and draws its cached text twice: a dark copy, then the coloured one. Positions,
 * lifetimes and fading come from DamageNumbers; nothing here advances them.
 */
#include "app/DamageNumberDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/ui/UiGraphics.h"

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
} // namespace

DamageNumberDrawer::DamageNumberDrawer() { RenderHooks::AddUiHook(this); }
DamageNumberDrawer::~DamageNumberDrawer() { RenderHooks::RemoveUiHook(this); }

void DamageNumberDrawer::DrawUi(SDL_Renderer* renderer, int width, int height) {
  const Camera* camera = Camera::Main();
  if (!camera || !renderer) return;
  const Vec2 screen = camera->ScreenSize();
  // The camera projects into its own screen size, which may differ from the target's: a 1920 wide
  // screen drawn on a 960 wide target gives 0.5. An empty screen size falls back to 1 instead of
  // dividing by zero.
  const float sx = screen.x > 0 ? width / screen.x : 1.0f;
  const float sy = screen.y > 0 ? height / screen.y : 1.0f;
  UiGraphics& graphics = UiGraphics::For(renderer);
  for (const DamageNumbers::Number& n : _numbers.Numbers()) {
    if (!_numbers.Alive(n)) continue;
    const Vec3 p = camera->WorldToScreen(_numbers.PositionOf(n));
    // Points behind the camera would still project to some place on the screen.
    if (p.z <= 0) continue;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, n.value).ptr;
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    const std::string_view text(digits, static_cast<size_t>(end - digits));
    // On a 720 pixel high target a hit is 24 pixels and a crit 37; small targets stop at 12.
    const int pixels = std::max(12, static_cast<int>(std::lround(height * (n.crit ? CritTextShare : HitTextShare))));
    // The key covers text and size but not colour, so a texture may serve hits and crits alike.
    // Tint and alpha are therefore set again before every copy.
    const UiGraphics::TextTexture tex = graphics.Text(UiGraphics::TextKey(text, pixels), text, pixels);
    if (!tex.texture) continue;
    const SDL_Color c = n.crit ? CritColor : HitColor;
    const float w = static_cast<float>(tex.width), h = static_cast<float>(tex.height);
    const float x = p.x * sx - w * 0.5f, y = p.y * sy - h * 0.5f;
    const auto alpha = static_cast<Uint8>(std::clamp(_numbers.AlphaOf(n), 0.0f, 1.0f) * 255.0f);
    // A dark copy one pixel down and right keeps light numbers readable on light ground.
    SDL_SetTextureColorMod(tex.texture, 0, 0, 0);
    // The shadow fades along with its number: at full alpha 255 it gets 178.
    SDL_SetTextureAlphaMod(tex.texture, static_cast<Uint8>(alpha * 0.7f));
    const SDL_FRect shadow{x + 2, y + 2, w, h};
    SDL_RenderCopyF(renderer, tex.texture, nullptr, &shadow);
    SDL_SetTextureColorMod(tex.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex.texture, alpha);
    const SDL_FRect box{x, y, w, h};
    SDL_RenderCopyF(renderer, tex.texture, nullptr, &box);
  }
}

} // namespace app
