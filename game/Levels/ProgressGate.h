#pragma once
#include "engine/core/EventBus.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/GameEvent.h"
#include "game/Base/Namespace.h"
#include "game/Players/PlayerDataEvent.h"

#include <string>

namespace engine {
class Collider;
} // namespace engine

namespace framework {
class EffectPlayer;
} // namespace framework

namespace game {

class Inventory;
class WorldLabel;

/// A gate that blocks a street until the player has paid its price in bottle caps by standing in
/// its trigger. Payments go into the player record, so a price can be paid over several visits
/// and game starts; once it is reached the gate body sinks away and the gate stays open. Gates
/// stay hidden and closed to payment until the tutorial has reached its gate stage. Enemies are
/// kept out by a NavDoor on the body (the player by its collider): it opens when the body has sunk
/// and is switched off, or at once for a gate that opens from the save.
class ProgressGate : public Component, public EventListener<PlayerDataEvent>, public EventListener<GameEvent> {
  SCRAPDAYS_COMPONENT(ProgressGate)
public:
  /// Tutorial stage from which gates show and take payments.
  static constexpr int VisibleFromStage = 4;
  /// World height the gate body sinks to, and how long that takes (game seconds).
  static constexpr float SunkHeight = -20;
  static constexpr float SinkSeconds = 2;
  /// A price is paid in about this many seconds (or faster, see `_baseMoneySpendSpeed`).
  static constexpr float SecondsToPay = 3;
  /// Shortest gap between two flying caps, game seconds.
  static constexpr float ParticleInterval = 0.15f;

  /// The gate body that sinks away when the gate opens.
  Ref<SceneObject> _gates;
  /// Payment trigger volume.
  Ref<Collider> _trigger;
  /// The cost display above the gate.
  Ref<SceneObject> _uiParent;
  /// Shows the remaining cost.
  Ref<WorldLabel> _costText;
  /// Played when the gate opens; may be absent.
  Ref<EffectPlayer> _unlockFeedback;
  /// Key of the gate in the player record's gate list.
  int GateId = 0;
  /// Display name; nothing reads it.
  std::string GateName;
  /// Price in bottle caps.
  int NeededMoney = 0;
  /// Lowest payment rate, bottle caps per second.
  int _baseMoneySpendSpeed = 100;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
  void OnEvent(const PlayerDataEvent& e) override;
  void OnEvent(const GameEvent& e) override;

  /// Refreshes the cost text and opens the gate once it is paid (`force`: at once, no sinking).
  void UpdateOnMoneyChange(bool force);
  /// Cost display and trigger on exactly from the gate stage of the tutorial while closed.
  void UpdateIndicatorVisibility();

  bool Opened() const { return _openned; }
  /// Paid so far, as the player record has it.
  int Paid() const;
  /// Price minus what has been paid (below 0 when a save paid more than the price).
  int Remaining() const { return NeededMoney - Paid(); }
  /// Payment rate of the current visit, bottle caps per second.
  float CurrentRate() const { return _currentMoneyBaseSpeed; }

private:
  Inventory* PlayersInventory();
  void Pay();
  void Open(bool force);

  bool _openned = false;
  Ref<Inventory> _playersInventory;
  float _lastTimer = 0;
  double _lastParticleTime = 0;
  /// Played with each flying cap of a payment (configured as `_paymentSound`).
  std::string _paymentSound = "gate_payment";
  float _currentMoneyBaseSpeed = 0;
};

} // namespace game
