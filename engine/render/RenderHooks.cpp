/*
 * Keeps the process-wide lists of UI hooks and renderer releasers, and the current sprite drawer.
 * The base destructors of hooks and drawers live here too, so destruction takes them out of these
 * lists. The pointers are not owned.
 */
#include "engine/render/RenderHooks.h"

#include "engine/render/SpriteDrawer.h"
#include "engine/render/UiDrawHook.h"

#include <algorithm>

namespace engine {

namespace {
// Built on first use, so registering from another file's static initialiser works whatever the
// initialisation order.
std::vector<UiDrawHook*>& Hooks() {
  static std::vector<UiDrawHook*> hooks;
  return hooks;
}
std::vector<RenderHooks::RendererReleaser>& Releasers() {
  static std::vector<RenderHooks::RendererReleaser> releasers;
  return releasers;
}
SpriteDrawer*& Drawer() {
  static SpriteDrawer* drawer = nullptr;
  return drawer;
}
} // namespace

UiDrawHook::~UiDrawHook() { RenderHooks::RemoveUiHook(this); }
SpriteDrawer::~SpriteDrawer() { RenderHooks::ClearSpriteDrawer(this); }

void RenderHooks::AddUiHook(UiDrawHook* hook) {
  if (hook && std::find(Hooks().begin(), Hooks().end(), hook) == Hooks().end()) Hooks().push_back(hook);
}

void RenderHooks::RemoveUiHook(UiDrawHook* hook) { std::erase(Hooks(), hook); }
const std::vector<UiDrawHook*>& RenderHooks::UiHooks() { return Hooks(); }
void RenderHooks::SetSpriteDrawer(SpriteDrawer* drawer) { Drawer() = drawer; }
SpriteDrawer* RenderHooks::GetSpriteDrawer() { return Drawer(); }

void RenderHooks::ClearSpriteDrawer(SpriteDrawer* drawer) {
  // The comparison keeps a drawer that has already been replaced from clearing its successor when
  // it is destroyed.
  if (Drawer() == drawer) Drawer() = nullptr;
}

void RenderHooks::AddRendererReleaser(RendererReleaser releaser) {
  if (releaser && std::find(Releasers().begin(), Releasers().end(), releaser) == Releasers().end())
    Releasers().push_back(releaser);
}

void RenderHooks::ReleaseRenderer(SDL_Renderer* renderer) {
  if (!renderer) return;
  for (RendererReleaser r : Releasers()) r(renderer);
}

} // namespace engine
