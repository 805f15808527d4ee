/*
 * Puts a weapon type's name into a header label bound from the scene config; a header whose label
 * cannot be resolved is left without text instead of failing.
 */
#include "game/UI/WorkBenchItemHeader.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiLabel.h"

namespace game {

REGISTER_COMPONENT(WorkBenchItemHeader);

void WorkBenchItemHeader::Configure(const Config& cfg) {
  if (!cfg.Has("_headerText")) cfg.Error("_headerText", "is not set");
  cfg.GetRef("_headerText", _headerText);
}

void WorkBenchItemHeader::UpdateHeaderInformation(const std::string& weaponType, int /*slotNumber*/) {
  if (UiLabel* label = _headerText.Get()) label->SetText(weaponType);
}

} // namespace game
