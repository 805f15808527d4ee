/*
 * Writes a resource's sprite and amount into one row; RefillScavangeResultsUI calls it for the
 * rows it shows.
 */
#include "game/UI/RefillResultResourceUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"

#include <fmt/format.h>

namespace game {

REGISTER_COMPONENT(RefillResultResourceUI);

void RefillResultResourceUI::Configure(const Config& cfg) {
  // An absent key is reported here, yet UpdateResource still tests each reference, so a partly
  // configured row shows the part it has.
  for (const char* key : {"_icon", "_countText"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_icon", _icon);
  cfg.GetRef("_countText", _countText);
}

void RefillResultResourceUI::UpdateResource(const std::string& icon, int count) {
  if (UiImage* image = _icon.Get()) image->Sprite = icon;
  if (UiLabel* label = _countText.Get()) label->SetText(fmt::format("{0}", count));
}

} // namespace game
