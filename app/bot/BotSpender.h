#pragma once
#include "app/Namespace.h"
#include "app/bot/BotIntent.h"
#include "app/bot/BotView.h"
#include "engine/core/Handle.h"

namespace engine {
class UiButton;
} // namespace engine

namespace game {
class EquippedItemSlotUI;
class Inventory;
class ProgressGate;
class WorkBenchItemUI;
class WorkbenchUI;
} // namespace game

namespace app {

/// The bot's spending, through the screens as a player spends: after a refill it walks to the
/// workbench when it can pay for something, buys the cheapest useful step first (unlock or
/// upgrade), equips the best unlocked firearm and closes the screen; on the map it taps the HUD's
/// firearm slot whenever that weapon has ammunition and is not in hand; and when it holds the
/// rest of a gate's price it walks into the gate and stands there until the gate is paid.
class BotSpender {
public:
  /// Game seconds between scene searches, between two taps, and the longest walk to one goal.
  static constexpr double ScanInterval = 0.5;
  static constexpr double TapInterval = 0.4;
  static constexpr double WalkTimeout = 60;
  /// A screen is tapped only this long after it appeared (its slide-in).
  static constexpr double ScreenSettle = 0.6;
  /// The least share of its health the bot walks to a gate with.
  static constexpr float GateHealth = 0.7f;

  /// Whether the spender takes this frame; `intent` then holds what to do. `canLeave` tells that
  /// the brain is roaming, so that an errand does not cut into a refill or a gathering.
  bool Think(const BotView& view, bool canLeave, BotIntent& intent);
  /// What the last tap landed on (its hands tell).
  void TapLanded(bool landed);

  int Purchases() const { return _purchases; }

private:
  enum class Errand { None, Workbench, Gate };

  void Scan(const Vec3& from);
  /// What a scan looks at: workbenches, gates and the weapon slots.
  static bool Sought(const Component& c);
  bool Shop(const BotView& view, BotIntent& intent);
  bool SwitchToFirearm(const BotView& view, BotIntent& intent);
  bool PickErrand(const BotView& view);
  bool CanBuySomething() const;
  bool TapOrScroll(UiButton& button, BotIntent& intent);
  bool Tap(UiButton* button, BotIntent& intent);

  double _now = 0;
  double _nextScan = -1;
  double _nextErrandCheck = -1;
  double _lastTap = -1;
  double _screenSince = -1;
  double _lastSwitch = -1;
  Errand _errand = Errand::None;
  double _errandSince = 0;
  int _shoppedDay = 0;
  /// The day of the purchase whose tap is on its way; 0 when the next tap buys nothing.
  int _buyingOnDay = 0;
  int _purchases = 0;
  Ref<Inventory> _inventory;
  Ref<game::WorkbenchUI> _screen;
  Ref<SceneObject> _station;
  float _stationDistance = 0;
  float _gateDistance = 0;
  Ref<game::ProgressGate> _gate;
  Ref<game::EquippedItemSlotUI> _firearmSlot;
};

} // namespace app
