/*
 * Paints one frame back to front: background, world, UI hooks, then the debug overlay. Debug lines
 * are collected after the world pass and kept until the overlay has had its turn.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Lighting.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/UiDrawHook.h"
#include "engine/ui/UiGraphics.h"
#include "engine/ui/UiSink.h"

namespace engine {

void Renderer::Render(RenderTarget& target, const World& world, const Camera* camera) {
  SDL_Renderer* r = target.Sdl();
  if (!r) return;
  const int w = target.Width(), h = target.Height();
  if (!camera) camera = Camera::Main();

  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_Color clear = Lighting::Flat(_clear);
  // The alpha of _clear is ignored, so the background is opaque.
  SDL_SetRenderDrawColor(r, clear.r, clear.g, clear.b, 255);
  SDL_RenderClear(r);

  if (camera && w > 0 && h > 0) {
    _pass.Build(world, *camera, w, h);
    _pass.Draw(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  }
  _overlay.Collect();
  SdlUiSink sink(r);
  // By index: a hook may remove itself (or another) while drawing.
  const auto& hooks = RenderHooks::UiHooks();
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]->DrawUi(sink, w, h);
  _overlay.Draw(sink, camera, w, h);
  // Runs even when no camera was found and the lines went undrawn, so they can't pile up into the
  // next frame.
  DebugDraw::Clear();
  sink.Graphics().EndFrame();
}

} // namespace engine
