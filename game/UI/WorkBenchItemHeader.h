#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>

namespace engine {
class UiLabel;
} // namespace engine

namespace game {

/// One weapon-type header of the workbench list.
class WorkBenchItemHeader : public Component {
  SCRAPDAYS_COMPONENT(WorkBenchItemHeader)
public:
  /// The header's text.
  Ref<UiLabel> _headerText;

  void Configure(const Config& cfg) override;
  /// Sets the text to `weaponType`; `slotNumber` is not shown.
  void UpdateHeaderInformation(const std::string& weaponType, int slotNumber);
};

} // namespace game
