/*
 * Reads a group's opacity and input flags from its config, limiting an opacity given there to
 * 0..1.
 */
#include "engine/ui/UiGroup.h"

#include "engine/core/Math.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"

namespace engine {

REGISTER_COMPONENT(UiGroup);

void UiGroup::Configure(const Config& cfg) {
  if (cfg.Get("Alpha", Alpha)) Alpha = math::Clamp01(Alpha);
  cfg.Get("Interactable", Interactable);
  cfg.Get("BlocksRaycasts", BlocksRaycasts);
}

} // namespace engine
