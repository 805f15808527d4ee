/*
 * Turns trigger contacts into a timed pick-up. Entering opens an attempt, which Update advances
 * each frame until Pick hands the quantity to the inventory or StopPicking ends it; leaving only
 * starts a second timer that Update counts down. OnCreate stores the template's quantity and
 * radius, and the spawn-complete message makes ResetForSpawn restore them, so a pooled object
 * starts each life fresh.
 */
#include "game/Items/ItemPickerByTime.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "framework/feedback/EffectPlayer.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/ItemPickerByTimeUI.h"
#include "game/Items/PickupPool.h"

namespace game {

REGISTER_COMPONENT(ItemPickerByTime);

namespace {
const std::string SpawnCompleteMessage = "OnSpawnComplete";
const std::string PlayerTag = "Player";
// While picking the volume is this much larger than configured.
constexpr float PickingRadiusScale = 1.5f;

void Play(EffectPlayer* feedback, const Vec3& at) {
  if (feedback) feedback->Play(at);
}
} // namespace

void ItemPickerByTime::Configure(const Config& cfg) {
  cfg.OneOf("_itemType", _itemType,
            {{"Scrap", PikableItemsType::Scrap},
             {"Pharma", PikableItemsType::Pharma},
             {"Food", PikableItemsType::Food},
             {"Custom", PikableItemsType::Custom}},
            true);
  cfg.Get("_itemId", _itemId);
  cfg.Get("_quantity", _quantity);
  cfg.AtLeast("_timeForPickingUp", _timeForPickingUp, 0.0f);
  cfg.Get("_delayAfterPlayerMovedAway", _delayAfterPlayerMovedAway);
  cfg.Get("_removeWithDelayAfterPick", _removeWithDelayAfterPick);
  cfg.Get("_removeDelay", _removeDelay);
  cfg.GetRef("_feedbackOnSuccess", _feedbackOnSuccess);
  cfg.GetRef("_feedbackOnFail", _feedbackOnFail);
}

void ItemPickerByTime::OnCreate() {
  _templateQuantity = _quantity;
  _ui = Object().GetInChildren<ItemPickerByTimeUI>(true);
  if (ItemPickerByTimeUI* ui = _ui.Get()) ui->HideUI();
  for (Collider* c : Object().GetAll<Collider>())
    if (c->Shape() == ColliderShape::Sphere) {
      _collider = c;
      break;
    }
  // Kept as the base for each later resize, so repeated entries do not compound: a radius of 2
  // becomes 3 while picking and goes back to 2.
  if (Collider* c = _collider.Get())
    _colliderSize = c->Radius();
  else
    LogError(StaticTypeName, "field '_collider': the object has no sphere collider; the player can never enter it.");
}

void ItemPickerByTime::OnStart() {
  for (EffectPlayer* f : {_feedbackOnSuccess.Get(), _feedbackOnFail.Get()})
    if (f) f->Initialization(&Object());
  _pickingT = 0;
}

void ItemPickerByTime::OnDisable() {
  // A delayed removal from a previous life must not reach the pick-up after it is handed out again.
  CancelCalls();
}

void ItemPickerByTime::OnMessage(const std::string& name) {
  if (name == SpawnCompleteMessage) ResetForSpawn();
}

void ItemPickerByTime::ResetForSpawn() {
  ++_spawnSerial;
  Picked = false;
  _quantity = _templateQuantity;
  // Forced, so that a reused pick-up hides its ring and shrinks its volume without playing the
  // fail feedback.
  StopPicking(true);
  _timerForPickingUp = 0;
  _timerMovedAway = 0;
}

bool ItemPickerByTime::IsPlayer(const Collider& other) { return other.Object().CompareTag(PlayerTag); }

void ItemPickerByTime::OnTriggerEnter(Collider& other) {
  if (IsPlayer(other) && !Picked) StartPicking();
}

void ItemPickerByTime::OnTriggerExit(Collider& other) {
  if (!IsPlayer(other)) return;
  _playerMovedAway = true;
  _timerMovedAway = _delayAfterPlayerMovedAway;
}

// Coming back within the grace time runs through here too, so the count starts again from zero.
void ItemPickerByTime::StartPicking() {
  _pickingStarted = true;
  _playerMovedAway = false;
  _timerMovedAway = 0;
  _timerForPickingUp = 0;
  _pickingT = 0;
  if (ItemPickerByTimeUI* ui = _ui.Get()) ui->ShowUI();
  if (Collider* c = _collider.Get()) c->SetRadius(_colliderSize * PickingRadiusScale);
}

void ItemPickerByTime::Update() {
  if (Picked || !_pickingStarted) return;
  const float dt = Time::Delta();
  // The pick timer keeps running during the grace time. With 1 s to pick and 0.3 s of grace, a
  // player who leaves at 0.8 s still gets the item at about 1 s, while one who leaves at 0.5 s
  // fails at about 0.8 s.
  if (_playerMovedAway) {
    if (_timerMovedAway > 0) _timerMovedAway -= dt;
    if (_timerMovedAway <= 0) {
      StopPicking(false);
      return;
    }
  }
  _timerForPickingUp += dt;
  // A picking time of 0 skips the division and picks on the first update.
  _pickingT = _timeForPickingUp > 0 ? _timerForPickingUp / _timeForPickingUp : 1;
  if (_timerForPickingUp >= _timeForPickingUp) Pick();
}

void ItemPickerByTime::StopPicking(bool force) {
  _pickingStarted = false;
  _playerMovedAway = false;
  if (!force) PickFail();
  _pickingT = 0;
  if (ItemPickerByTimeUI* ui = _ui.Get()) ui->HideUI();
  if (Collider* c = _collider.Get()) c->SetRadius(_colliderSize);
}

void ItemPickerByTime::FindTargetInventory() {
  if (_targetInventory) return;
  if (World* w = World::Current()) _targetInventory = w->GetScene().FindFirst<Inventory>();
}

void ItemPickerByTime::Pick() {
  FindTargetInventory();
  Inventory* inventory = _targetInventory.Get();
  // Nothing has been marked yet, so the attempt stays open and Update calls Pick again on the next
  // frame, unless the grace time runs out first.
  if (!inventory) return;
  inventory->AddItem(_itemType, _quantity);
  PickSuccess();
  // Set before the removal, because a delayed one leaves the object in the scene for a while,
  // where Update would otherwise pick it again.
  Picked = true;
  DestroyItem();
}

void ItemPickerByTime::PickSuccess() { Play(_feedbackOnSuccess.Get(), GetTransform().Position()); }

void ItemPickerByTime::PickFail() { Play(_feedbackOnFail.Get(), GetTransform().Position()); }

void ItemPickerByTime::DestroyItem() {
  if (_removeWithDelayAfterPick && _removeDelay > 0)
    CallLater([this] { PickupPool::Remove(Object()); }, _removeDelay);
  else
    PickupPool::Remove(Object());
}

} // namespace game
