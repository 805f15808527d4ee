/*
 * Raises the "Load" event when the component starts, then has the resources panel shown if the
 * scene contains one.
 */
#include "app/SandboxStart.h"

#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "game/Base/GameEvent.h"
#include "game/UI/InventoryResourcesUI.h"

namespace app {

REGISTER_COMPONENT(SandboxStart);

bool SandboxStart::Linked() { return SandboxStart_registered_; }

void SandboxStart::OnStart() {
  GameEvent::Trigger("Load");
  if (auto* resources = World::Current()->GetScene().FindFirst<InventoryResourcesUI>(false)) resources->ShowView(false);
}

} // namespace app
