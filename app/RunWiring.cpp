/*
 * Runs input, world and sound in a fixed order each frame, and keeps the sprite drawer hooked in
 * for its lifetime.
 */
#include "app/RunWiring.h"

#include "app/SandboxStart.h"
#include "engine/render/RenderHooks.h"
#include "engine/scene/World.h"

namespace app {

RunWiring::RunWiring() {
  SandboxStart::Linked();
  RenderHooks::SetSpriteDrawer(&_sprites);
}

RunWiring::~RunWiring() { RenderHooks::ClearSpriteDrawer(&_sprites); }

void RunWiring::Step(World& world, float realDt) {
  // Fed before the world steps, so that this frame's logic can read the new direction.
  _keys.Apply();
  world.Step(realDt);
  _audio.Step(realDt);
}

} // namespace app
