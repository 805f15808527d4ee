/*
 * Lets the player pay for a gate by standing in its trigger, and opens it when nothing remains to
 * be paid. Trigger entry sets the payment speed, each stay step runs Pay, and the amounts paid are
 * kept in PlayerData under GateId. Opening is not done by Pay itself: it follows from the
 * PlayerData event, through UpdateOnMoneyChange. The same path with force set opens an already
 * paid gate without animation on enable, after a load and after a tutorial stage.
 */
#include "game/Levels/ProgressGate.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/feedback/EffectSink.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/BottleCapsSpendParticleSystem.h"
#include "game/Players/PlayerData.h"
#include "game/UI/TextProcessor.h"
#include "game/UI/WorldLabel.h"

#include <algorithm>
#include <cmath>

namespace game {

REGISTER_COMPONENT(ProgressGate);

void ProgressGate::Configure(const Config& cfg) {
  for (const char* key : {"_gates", "_trigger", "_uiParent", "_costText"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_gates", _gates);
  cfg.GetRef("_trigger", _trigger);
  cfg.GetRef("_uiParent", _uiParent);
  cfg.GetRef("_costText", _costText);
  cfg.Get("_paymentSound", _paymentSound);
  cfg.GetRef("_unlockFeedback", _unlockFeedback);
  cfg.Get("GateId", GateId);
  cfg.Get("GateName", GateName);
  cfg.Get("NeededMoney", NeededMoney);
  cfg.Get("_baseMoneySpendSpeed", _baseMoneySpendSpeed);
  if (NeededMoney < 0) cfg.Error("NeededMoney", "is below 0");
}

void ProgressGate::OnCreate() {
  if (EffectPlayer* feedback = _unlockFeedback.Get()) feedback->Initialization(&Object());
}

void ProgressGate::OnEnable() {
  EventBus<PlayerDataEvent>::Add(this);
  EventBus<GameEvent>::Add(this);
  // Runs before the visibility update because it may open the gate, and an open gate must keep its
  // trigger and label off.
  UpdateOnMoneyChange(true);
  UpdateIndicatorVisibility();
}

void ProgressGate::OnDisable() {
  EventBus<PlayerDataEvent>::Remove(this);
  EventBus<GameEvent>::Remove(this);
}

int ProgressGate::Paid() const { return PlayerData::Instance().MoneySpentOnProgressionGate(GateId); }

void ProgressGate::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  // Set once per entry, so the speed does not fall as the debt shrinks. The base speed is the
  // lower limit; a large debt raises it to the remaining amount divided by SecondsToPay.
  _currentMoneyBaseSpeed =
      std::max(static_cast<float>(_baseMoneySpendSpeed), static_cast<float>(Remaining()) / SecondsToPay);
}

void ProgressGate::OnTriggerStay(Collider& other) {
  if (!other.Object().CompareTag("Player") || _openned) return;
  Pay();
}

void ProgressGate::OnTriggerExit(Collider& other) {
  // Time gathered towards the next cap is dropped on leaving.
  if (other.Object().CompareTag("Player")) _lastTimer = 0;
}

void ProgressGate::Pay() {
  // Time adds up until it is worth a whole cap. At a speed of 20 and a step of 0.02 s, the first
  // step gives 0.4 and pays nothing; the second gives 0.8, which rounds to 1, and the timer
  // restarts.
  _lastTimer += Time::FixedDelta();
  // Halves go to the even neighbour, as the payment steps were tuned with.
  const int amount = static_cast<int>(std::nearbyint(_currentMoneyBaseSpeed * _lastTimer));
  if (amount == 0) return;
  Inventory* inventory = PlayersInventory();
  const int held = inventory ? inventory->CurrentBottleCaps() : 0;
  // The smallest of the three keeps the payment within both the debt and the caps held. Without an
  // inventory held is 0, so the return below also protects the use of the pointer.
  const int pay = std::min({amount, Remaining(), held});
  if (pay <= 0) return;
  _lastTimer = 0;
  inventory->AddBottleCaps(-pay);
  PlayerData::Instance().SpendMoneyOnProgressionGate(GateId, pay);
  const double now = Time::GameTime();
  // Only the particle and sound are held to this interval; payments go on at full rate.
  if (now - _lastParticleTime > ParticleInterval) {
    _lastParticleTime = now;
    if (BottleCapsSpendParticleSystem* caps = BottleCapsSpendParticleSystem::Instance())
      if (WorldLabel* label = _costText.Get()) caps->SpawnParticle(label->GetTransform().Position());
    if (EffectSink* sink = EffectSink::Current()) sink->PlaySound(_paymentSound, GetTransform().Position(), 1, 1);
  }
}

void ProgressGate::OnEvent(const PlayerDataEvent& e) {
  if (e.EventType == PlayerDataEventType::Loaded) UpdateOnMoneyChange(true);
  // The event is not matched to GateId, so a payment at another gate also refreshes this one,
  // which reads its own remainder again.
  if (e.EventType == PlayerDataEventType::MoneySpentOnProgressGateChanged) UpdateOnMoneyChange(false);
}

void ProgressGate::OnEvent(const GameEvent& e) {
  if (e.EventName != "TutorialStageCompleted") return;
  UpdateOnMoneyChange(true);
  UpdateIndicatorVisibility();
}

void ProgressGate::UpdateOnMoneyChange(bool force) {
  // Once open, the gate ignores later loads and payments.
  if (_openned) return;
  const int remaining = Remaining();
  if (WorldLabel* label = _costText.Get()) label->SetText(TextProcessor::GetAmount(remaining));
  if (remaining > 0) return;
  Open(force);
}

void ProgressGate::Open(bool force) {
  if (SceneObject* bodyObject = _gates.Get()) {
    // Forced opening removes the body at once; otherwise it sinks with the unlock effect and is
    // switched off at the end.
    if (force) {
      bodyObject->SetActive(false);
    } else {
      Tweens::MoveY(bodyObject->GetTransform(), SunkHeight, SinkSeconds)
          .SetEase(Ease::InCirc)
          .SetLink(*bodyObject)
          .OnComplete([ref = Ref<SceneObject>(bodyObject)] {
            // The callback holds a reference to the body rather than a raw pointer, and checks it
            // when the sinking ends.
            if (SceneObject* o = ref.Get()) o->SetActive(false);
          });
      if (EffectPlayer* feedback = _unlockFeedback.Get()) feedback->Play(GetTransform().Position());
    }
  }
  // A save may name a gate that was paid into but never marked; marking it is the record's
  // business, which sends the analytics event only the first time.
  PlayerData::Instance().SetProgressionGateOpened(GateId);
  if (SceneObject* ui = _uiParent.Get()) ui->SetActive(false);
  if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(false);
  _openned = true;
}

void ProgressGate::UpdateIndicatorVisibility() {
  // Trigger and label share this condition, so the gate cannot take money while its price is
  // hidden by the tutorial stage.
  const bool shown = PlayerData::Instance().TutorialStage >= VisibleFromStage && !_openned;
  if (Collider* trigger = _trigger.Get()) trigger->SetEnabled(shown);
  if (SceneObject* ui = _uiParent.Get()) ui->SetActive(shown);
}

Inventory* ProgressGate::PlayersInventory() {
  // The scene is searched only while the reference is empty, as Pay asks for the inventory in
  // physics steps.
  if (!_playersInventory)
    if (World* world = World::Current()) _playersInventory = world->GetScene().FindFirst<Inventory>(false);
  return _playersInventory.Get();
}

} // namespace game
