#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "game/Characters/Inventories/ResourcesInventoryEvent.h"
#include "game/UI/UIViewWrapper.h"

#include <climits>

namespace engine {
class UiLabel;
class UiRect;
} // namespace engine

namespace game {

class Inventory;

/// The bottle-cap counter of the HUD: the total, counting to each new value in half a second.
/// It also tells flying bottle caps where to go.
class BottleCapsUI : public UIViewWrapper, public EventListener<ResourcesInventoryEvent> {
  SCRAPDAYS_COMPONENT(BottleCapsUI)
public:
  /// The total.
  Ref<UiLabel> _bottleCapsText;
  /// Where flying bottle caps aim.
  Ref<UiRect> _bottleCapsParticlesPosition;
  /// The bottle-cap icon; parent of flying bottle caps.
  Ref<UiRect> _bottleCapsIconPosition;

  void Configure(const Config& cfg) override;
  /// Listens to the inventory and shows itself (displaying the total last shown, 0 at first).
  void OnEnable() override;
  void OnDisable() override;
  void OnEvent(const ResourcesInventoryEvent& e) override;

  void ShowView(bool force) override;
  void HideView(bool force) override;
  /// Counts the display to the inventory's total (no effect while hidden).
  void UpdateResources();

  /// Anchored position of the flying caps' target.
  Vec2 GetBottleCapPosition() const;
  /// The icon the flying caps are parented to; null when not configured.
  UiRect* GetBottleCapsParent() const { return _bottleCapsIconPosition.Get(); }
  /// The total on display.
  int CurrentCaps() const { return _currentCaps; }

private:
  void ShowCaps();
  Inventory* FindInventory();

  int _currentCaps = 0;
  Tween _capsTween;
  Ref<Inventory> _inventory;
  long long _shownText = LLONG_MIN;
};

} // namespace game
