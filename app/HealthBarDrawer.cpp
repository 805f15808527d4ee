/*
 * Paints a framed bar for the visible live health bars, called back through the renderer's UI hook
 * between construction and destruction. Each pass projects a bar's centre with the main camera,
 * derives the pixels per world unit at that depth, then fills a dark frame and the coloured part
 * over it. Without a main camera a pass draws nothing.
 */
#include "app/HealthBarDrawer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiSink.h"
#include "framework/health/HealthBar.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace app {

namespace {
// Below this many pixels a bar is a smear, not something to read.
constexpr float MinWidthPixels = 24;
constexpr float MinHeightPixels = 4;
constexpr float FramePixels = 1;

// Adding 0.5 before the truncating cast rounds to nearest, so 0.5 becomes 128; clamping first
// keeps the value within a byte.
Uint8 Channel(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
} // namespace

HealthBarDrawer::HealthBarDrawer() { RenderHooks::AddUiHook(this); }
HealthBarDrawer::~HealthBarDrawer() { RenderHooks::RemoveUiHook(this); }

void HealthBarDrawer::DrawUi(UiSink& sink, int width, int height) {
  const Camera* camera = Camera::Main();
  if (!camera) return;
  const Vec3 right = camera->GetTransform().Right();
  const Vec2 screen = camera->ScreenSize();
  // The camera measures in its own screen; the target may be another size (a screenshot).
  const float sx = screen.x > 0 ? width / screen.x : 1.0f;
  const float sy = screen.y > 0 ? height / screen.y : 1.0f;
  for (const HealthBar* bar : HealthBar::Live()) {
    if (!bar->Visible()) continue;
    const Vec3 centre = bar->WorldPosition();
    const Vec3 c = camera->WorldToScreen(centre);
    if (c.z <= 0) continue;
    // A bar 2 units wide whose edge lands 50 pixels from its centre has 50 pixels per unit, so it
    // is drawn 100 pixels wide on an unscaled target.
    const Vec3 edge = camera->WorldToScreen(centre + right * (bar->Size.x * 0.5f));
    const float perUnit = glm::length(Vec2(edge - c)) / std::max(bar->Size.x * 0.5f, 1e-4f);
    const float w = std::max(bar->Size.x * perUnit * sx, MinWidthPixels);
    const float h = std::max(bar->Size.y * perUnit * sy, MinHeightPixels);
    const SDL_FRect frame{c.x * sx - w * 0.5f - FramePixels, c.y * sy - h * 0.5f - FramePixels, w + 2 * FramePixels,
                          h + 2 * FramePixels};
    if (frame.x > width || frame.y > height || frame.x + frame.w < 0 || frame.y + frame.h < 0) continue;
    sink.Fill(frame, {10, 10, 12, 200});
    const Vec4 fill = bar->FillColor();
    // Only the width follows the fill, from the left, so the dark frame shows where health is
    // missing.
    sink.Fill({frame.x + FramePixels, frame.y + FramePixels, w * bar->Fill(), h},
              {Channel(fill.r), Channel(fill.g), Channel(fill.b), Channel(fill.a)});
  }
}

} // namespace app
