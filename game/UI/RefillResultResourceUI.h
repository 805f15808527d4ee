#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

#include <string>

namespace engine {
class UiImage;
class UiLabel;
} // namespace engine

namespace game {

/// One row of the refill results: a resource's icon and the amount carried.
class RefillResultResourceUI : public Component {
  SCRAPDAYS_COMPONENT(RefillResultResourceUI)
public:
  /// The resource icon.
  Ref<UiImage> _icon;
  /// The amount.
  Ref<UiLabel> _countText;

  void Configure(const Config& cfg) override;

  /// Sprite `icon`, amount `count` in plain digits.
  void UpdateResource(const std::string& icon, int count);
};

} // namespace game
