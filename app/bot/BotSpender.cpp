#include "app/bot/BotSpender.h"

#include "app/UiTap.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScroll.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Characters/Inventories/WeaponItem.h"
#include "game/Levels/Camp/Workbench.h"
#include "game/Levels/ProgressGate.h"
#include "game/UI/EquippedItemSlotUI.h"
#include "game/UI/WorkBenchItemUI.h"
#include "game/UI/WorkbenchUI.h"

#include <limits>

namespace app {

namespace {
// The tutorial stage value while its workbench stage is live.
constexpr int WorkbenchTutorialStage = 3;

float FlatDistance(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

bool Shows(UiButton* b) { return b && b->Object().IsActiveInTree(); }

// Where a player stands to pay: the middle of the gate's trigger, on the ground.
Vec3 PayPoint(ProgressGate& gate) {
  const Collider* trigger = gate.Object().Get<Collider>();
  const Vec3 local = trigger ? trigger->Center() : Vec3(0);
  Vec3 p = gate.GetTransform().Position() + gate.GetTransform().Rotation() * local;
  p.y = gate.GetTransform().Position().y;
  return p;
}

// The row's weapon is worth buying into: upgrades of what is in hand, unlocks of a better one.
bool Useful(const WorkBenchItemUI& row, const Inventory& inventory, bool unlock) {
  const WeaponItem* weapon = row.CurrentWeapon();
  if (!weapon) return false;
  if (!unlock) return row.Equipped();
  const auto equipped = inventory.GetEquippedWeaponByType(weapon->WeaponType);
  return !equipped || weapon->WorkbanchListOrder > equipped->WorkbanchListOrder;
}
} // namespace

void BotSpender::TapLanded(bool landed) {
  if (!landed) return;
  _lastTap = _now;
  if (_buyingOnDay > 0) {
    ++_purchases;
    _shoppedDay = _buyingOnDay;
  }
  _buyingOnDay = 0;
}

bool BotSpender::Think(const BotView& view, bool canLeave, BotIntent& intent) {
  _now = view.time;
  if (_now >= _nextScan) {
    _nextScan = _now + ScanInterval;
    Scan(view.player);
  }
  WorkbenchUI* screen = _screen.Get();
  if (screen && screen->IsShown() && screen->Object().IsActiveInTree()) {
    if (_screenSince < 0) _screenSince = _now;
    _errand = Errand::None;
    return Shop(view, intent);
  }
  _screenSince = -1;
  if (!view.hasPlayer || !view.alive || view.screen != BotScreen::Play) {
    _errand = Errand::None;
    return false;
  }
  if (SwitchToFirearm(view, intent)) return true;
  // Errands are weighed at the pace of the scans: the weighing copies the inventory's lists.
  if (_errand == Errand::None) {
    if (!canLeave || _now < _nextErrandCheck) return false;
    _nextErrandCheck = _now + ScanInterval;
    if (!PickErrand(view)) return false;
  }
  if (_now - _errandSince > WalkTimeout) {
    _errand = Errand::None;
    return false;
  }
  if (_errand == Errand::Workbench) {
    SceneObject* station = _station.Get();
    if (!station) {
      _errand = Errand::None;
      return false;
    }
    intent = BotIntent::WalkTo(station->GetTransform().Position());
    return true;
  }
  ProgressGate* gate = _gate.Get();
  Inventory* inventory = _inventory.Get();
  if (!gate || gate->Opened() || !inventory || inventory->CurrentBottleCaps() <= 0) {
    _errand = Errand::None;
    return false;
  }
  const Vec3 at = PayPoint(*gate);
  intent = FlatDistance(view.player, at) < 0.8f ? BotIntent::Stand() : BotIntent::WalkTo(at);
  return true;
}

void BotSpender::Scan(const Vec3& from) {
  World* world = World::Current();
  if (!world) return;
  Scene& scene = world->GetScene();
  if (!_inventory) _inventory = scene.FindFirst<Inventory>(false);
  if (!_screen) _screen = scene.FindFirst<WorkbenchUI>(true);
  _stationDistance = _gateDistance = std::numeric_limits<float>::max();
  _station = nullptr;
  if (_errand != Errand::Gate) _gate = nullptr;
  _firearmSlot = nullptr;
  for (Component* c : world->Watched(&Sought)) {
    if (c->Destroying()) continue;
    if (auto* w = ComponentCast<Workbench>(c)) {
      const Collider* trigger = w->Object().Get<Collider>();
      const float d = FlatDistance(from, w->GetTransform().Position());
      if (trigger && trigger->Enabled() && d < _stationDistance) {
        _stationDistance = d;
        _station = &w->Object();
      }
    }
    if (auto* g = ComponentCast<ProgressGate>(c)) {
      const Collider* trigger = g->Object().Get<Collider>();
      const float d = FlatDistance(from, g->GetTransform().Position());
      if (_errand != Errand::Gate && !g->Opened() && trigger && trigger->Enabled() && d < _gateDistance) {
        _gateDistance = d;
        _gate = g;
      }
    }
    if (auto* slot = ComponentCast<EquippedItemSlotUI>(c))
      if (slot->SlotEnabled() && slot->GetWeaponType() == WeaponType::LightShooting) _firearmSlot = slot;
  }
}

bool BotSpender::Sought(const Component& c) {
  auto* mutableC = const_cast<Component*>(&c);
  return ComponentCast<Workbench>(mutableC) || ComponentCast<ProgressGate>(mutableC) ||
         ComponentCast<EquippedItemSlotUI>(mutableC);
}

bool BotSpender::PickErrand(const BotView& view) {
  Inventory* inventory = _inventory.Get();
  if (!inventory) return false;
  ProgressGate* gate = _gate.Get();
  // Paying stands the bot still by the gate while the street's dead close in: only a healthy bot
  // goes, and the gate may open onto the district's crowd.
  if (gate && inventory->CurrentBottleCaps() >= gate->Remaining() && view.health >= GateHealth) {
    _errand = Errand::Gate;
  } else if (_station && view.day != _shoppedDay && CanBuySomething() &&
             FlatDistance(view.player, _station->GetTransform().Position()) < 40) {
    _errand = Errand::Workbench;
  } else {
    return false;
  }
  _errandSince = _now;
  return true;
}

// Without the screen open the bot knows the prices the way a player remembers them: from the
// definitions the inventory lists and the levels of the record.
bool BotSpender::CanBuySomething() const {
  Inventory* inventory = _inventory.Get();
  if (!inventory) return false;
  const int caps = inventory->CurrentBottleCaps();
  for (const auto& e : inventory->GetEquippedWeapons()) {
    if (!e) continue;
    const int level = WorkBenchItemUI::GetItemLevel(e->WeaponId);
    if (!e->IsLastLevel(level) && e->GetCostByLevel(level) <= caps / 2) return true;
  }
  return false;
}

bool BotSpender::SwitchToFirearm(const BotView& view, BotIntent& intent) {
  EquippedItemSlotUI* slot = _firearmSlot.Get();
  if (!slot || !view.hasEnemy || _now - _lastSwitch < 2) return false;
  UiImage* border = slot->_selectionBorder.Get();
  UiLabel* ammo = slot->_ammoText.Get();
  if (!border || border->Object().ActiveSelf() || !ammo || ammo->Text() == "0") return false;
  _lastSwitch = _now;
  _buyingOnDay = 0;
  return Tap(slot->_button.Get(), intent);
}

bool BotSpender::Shop(const BotView& view, BotIntent& intent) {
  intent = BotIntent::Stand();
  _buyingOnDay = 0;
  WorkbenchUI* screen = _screen.Get();
  Inventory* inventory = _inventory.Get();
  if (!screen || !inventory || _now - _screenSince < ScreenSettle || _now - _lastTap < TapInterval) return true;
  // Equip the best unlocked firearm first.
  WorkBenchItemUI* bestFirearm = nullptr;
  for (WorkBenchItemUI* row : screen->ShownRows()) {
    const WeaponItem* w = row->CurrentWeapon();
    if (w && w->WeaponType == WeaponType::LightShooting && Shows(row->_iconButton.Get()) &&
        (!bestFirearm || w->WorkbanchListOrder > bestFirearm->CurrentWeapon()->WorkbanchListOrder))
      bestFirearm = row;
  }
  if (bestFirearm && !bestFirearm->Equipped()) return TapOrScroll(*bestFirearm->_iconButton.Get(), intent);
  // The tutorial's workbench stage asks for the melee weapon's upgrade, and the screen lets the
  // player out only after it: that one, with whatever caps it takes.
  if (view.tutorialStage == WorkbenchTutorialStage) {
    for (WorkBenchItemUI* row : screen->ShownRows()) {
      UiButton* upgrade = row->_upgradeButton.Get();
      const WeaponItem* w = row->CurrentWeapon();
      if (w && w->WeaponType == WeaponType::Melee && row->Equipped() && Shows(upgrade) && upgrade->Interactable &&
          row->CurrentUpgradeCost() <= inventory->CurrentBottleCaps() &&
          WorkBenchItemUI::GetItemLevel(w->WeaponId) <= 1) {
        _buyingOnDay = view.day;
        return TapOrScroll(*upgrade, intent);
      }
    }
  }
  // One purchase a visit, the cheapest useful step, and only with half the caps at most: the
  // other half is saved for the gates.
  const int budget = inventory->CurrentBottleCaps() / 2;
  if (view.day != _shoppedDay && view.tutorialStage != WorkbenchTutorialStage) {
    UiButton* cheapest = nullptr;
    int price = std::numeric_limits<int>::max();
    for (WorkBenchItemUI* row : screen->ShownRows()) {
      UiButton* unlock = row->_unlockButton.Get();
      UiButton* upgrade = row->_upgradeButton.Get();
      if (Shows(unlock) && unlock->Interactable && Useful(*row, *inventory, true) &&
          row->CurrentWeapon()->UnlockCost < price && row->CurrentWeapon()->UnlockCost <= budget) {
        price = row->CurrentWeapon()->UnlockCost;
        cheapest = unlock;
      }
      if (Shows(upgrade) && upgrade->Interactable && Useful(*row, *inventory, false) &&
          row->CurrentUpgradeCost() < price && row->CurrentUpgradeCost() <= budget) {
        price = row->CurrentUpgradeCost();
        cheapest = upgrade;
      }
    }
    if (cheapest) {
      _buyingOnDay = view.day;
      return TapOrScroll(*cheapest, intent);
    }
  }
  _shoppedDay = view.day;
  if (SceneObject* close = screen->_closeButtonObject.Get())
    if (UiButton* button = close->GetInChildren<UiButton>()) return Tap(button, intent);
  return true;
}

// A button scrolled out of the list's view is brought in by a drag, as a finger would.
bool BotSpender::TapOrScroll(UiButton& button, BotIntent& intent) {
  if (UiTap::Reachable(button)) return Tap(&button, intent);
  WorkbenchUI* screen = _screen.Get();
  UiScroll* scroll = screen ? screen->_itemsScrollRect.Get() : nullptr;
  UiRect* list = scroll ? scroll->Rect() : nullptr;
  UiRect* target = button.Rect();
  UiCanvas* canvas = list ? list->Canvas() : nullptr;
  if (!list || !target || !canvas) return true;
  const Vec2 centre = list->Rect().Center();
  // Content below the view comes up when the finger moves up.
  const float step = target->Rect().Center().y < centre.y ? 300.0f : -300.0f;
  const int pointer = UiTap::TapPointer;
  canvas->PointerDown(pointer, UiTap::Pixel(*canvas, centre));
  for (int i = 1; i <= 3; ++i)
    canvas->PointerMove(pointer, UiTap::Pixel(*canvas, centre + Vec2(0, step * static_cast<float>(i) / 3)));
  canvas->PointerUp(pointer, UiTap::Pixel(*canvas, centre + Vec2(0, step)));
  _lastTap = _now;
  return true;
}

bool BotSpender::Tap(UiButton* button, BotIntent& intent) {
  if (!button) return false;
  intent = BotIntent::Tap(button);
  return true;
}

} // namespace app
