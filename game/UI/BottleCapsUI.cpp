/*
 * Counts a label towards the inventory's bottle-cap total. Showing the view creates one tween,
 * inventory events give it new targets, and hiding kills it, so changes that arrive while hidden
 * are not displayed. `_currentCaps` links the parts: the tween writes it, the label is drawn from
 * it, and it outlives the tween, so the next show starts from the last number.
 */
#include "game/UI/BottleCapsUI.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/UI/LabelNumbers.h"

namespace game {

REGISTER_COMPONENT(BottleCapsUI);

namespace {
constexpr float CountSeconds = 0.5f;
} // namespace

void BottleCapsUI::Configure(const Config& cfg) {
  cfg.GetRef("_bottleCapsText", _bottleCapsText);
  cfg.GetRef("_bottleCapsParticlesPosition", _bottleCapsParticlesPosition);
  cfg.GetRef("_bottleCapsIconPosition", _bottleCapsIconPosition);
}

void BottleCapsUI::OnEnable() {
  EventBus<ResourcesInventoryEvent>::Add(this);
  ShowView(false);
}

void BottleCapsUI::OnDisable() { EventBus<ResourcesInventoryEvent>::Remove(this); }

void BottleCapsUI::OnEvent(const ResourcesInventoryEvent& e) {
  if (e.InventoryEventType == ResourcesInventoryEventType::InventoryLoaded ||
      e.InventoryEventType == ResourcesInventoryEventType::BottleCapsChanged)
    UpdateResources();
}

void BottleCapsUI::ShowCaps() { LabelNumbers::Show(_bottleCapsText.Get(), _currentCaps, _shownText); }

void BottleCapsUI::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  // A second show must not add another tween that writes the same counter.
  if (_capsTween.IsActive()) return;
  // The first target equals the current number, so nothing moves until UpdateResources sets
  // another. Without SetAutoKill(false) the tween would be gone after one count, and later updates
  // would return early.
  _capsTween = Tweens::Int(
                   this, [this]() { return _currentCaps; },
                   [this](int v) {
                     _currentCaps = v;
                     ShowCaps();
                   },
                   _currentCaps, CountSeconds)
                   .OnComplete([this]() { ShowCaps(); })
                   .SetAutoKill(false);
  ShowCaps();
}

void BottleCapsUI::HideView(bool force) {
  UIViewWrapper::HideView(force);
  _capsTween.Kill();
}

Inventory* BottleCapsUI::FindInventory() {
  // The scene is searched only while the stored reference yields nothing.
  if (!_inventory) _inventory = World::Current()->GetScene().FindFirst<Inventory>(false);
  return _inventory.Get();
}

void BottleCapsUI::UpdateResources() {
  Inventory* inventory = FindInventory();
  if (!inventory || !_capsTween.IsActive()) return;
  _capsTween.ChangeEndValue(static_cast<float>(inventory->CurrentBottleCaps()), true).Restart();
}

Vec2 BottleCapsUI::GetBottleCapPosition() const {
  const UiRect* target = _bottleCapsParticlesPosition.Get();
  return target ? target->AnchoredPosition : Vec2(0);
}

} // namespace game
