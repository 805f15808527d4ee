#pragma once
#include <vector>

struct SDL_Renderer;

namespace engine {

class UiDrawHook;
class SpriteDrawer;

/// What the renderer calls besides the world: the UI hooks and the sprite drawer. Hooks and
/// drawers remove themselves when destroyed, so the lists never hold a dead pointer.
class RenderHooks {
public:
  /// Adds a UI hook (once; adding it again does nothing).
  static void AddUiHook(UiDrawHook* hook);
  static void RemoveUiHook(UiDrawHook* hook);
  static const std::vector<UiDrawHook*>& UiHooks();

  /// The one sprite drawer (null: plain quads).
  static void SetSpriteDrawer(SpriteDrawer* drawer);
  static SpriteDrawer* GetSpriteDrawer();
  /// Forgets the drawer if it is this one.
  static void ClearSpriteDrawer(SpriteDrawer* drawer);

  /// Called with a renderer just before a render target destroys it, so caches of textures made
  /// for it (the UI's) are freed and never handed to a later renderer at the same address.
  using RendererReleaser = void (*)(SDL_Renderer*);
  static void AddRendererReleaser(RendererReleaser releaser);
  /// Render targets call this before destroying their renderer.
  static void ReleaseRenderer(SDL_Renderer* renderer);
};

} // namespace engine
