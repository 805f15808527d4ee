#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/Characters/Inventories/PikableItemsType.h"

#include <climits>
#include <string>

namespace engine {
class UiImage;
class UiLabel;
class UiRect;
} // namespace engine

namespace game {

/// One line of the resource panel: an icon and a count that runs to each new value. The line
/// slides in from the right when shown and back out when hidden.
class InventoryResourceUI : public Component {
  SCRAPDAYS_COMPONENT(InventoryResourceUI)
public:
  /// The count.
  Ref<UiLabel> _quantityText;
  /// The resource icon.
  Ref<UiImage> _icon;
  /// The sliding part of the line.
  Ref<UiRect> _parentTransform;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Slides the line in with `icon` and `quantity` (the kind is not used).
  void ShowResource(PikableItemsType itemType, const std::string& icon, int quantity);
  /// Runs the count from the displayed value to `quantity` in 0.5 s.
  void UpdateResource(int quantity);
  /// Slides the line out; its object is switched off when the slide ends.
  void HideResource();
  /// The line is in.
  bool Shown() const { return _shown; }
  /// The count on display.
  int CurrentQuantity() const { return _currentQuantity; }

  /// Where a hidden line waits, relative to its place (canvas units).
  static constexpr float OutX = 400;

private:
  void ShowQuantity();

  int _currentQuantity = 0;
  Tween _quantityTween;
  Tween _slideTween;
  bool _shown = false;
  long long _shownText = LLONG_MIN;
};

} // namespace game
