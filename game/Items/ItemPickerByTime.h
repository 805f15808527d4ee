#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Characters/Inventories/PikableItemsType.h"

#include <cstdint>
#include <string>

namespace engine {
class Collider;
} // namespace engine
namespace framework {
class EffectPlayer;
} // namespace framework

namespace game {

class Inventory;
class ItemPickerByTimeUI;

/// A resource lying on the ground, taken by standing next to it: the player has to stay in the
/// sphere trigger for `_timeForPickingUp` while the ring fills. Walking out starts a grace time;
/// the pick-up only fails once that has run out, and while it is picking its volume is half as
/// large again, so that it is harder to leave than to enter.
class ItemPickerByTime : public Component {
  SCRAPDAYS_COMPONENT(ItemPickerByTime)
public:
  /// The kind of resource handed over ("Scrap", "Pharma", "Food", "Custom" or 0 to 3).
  PikableItemsType _itemType = PikableItemsType::Scrap;
  /// Not read.
  std::string _itemId;
  /// Units handed over; a loot roll overwrites it (SetQuantity).
  int32_t _quantity = 1;
  /// Seconds the player must stay in the volume.
  float _timeForPickingUp = 1;
  /// Grace seconds after the player has left the volume before the pick-up fails.
  float _delayAfterPlayerMovedAway = 0.3f;
  /// Remove the object `_removeDelay` seconds after the pick instead of at once.
  bool _removeWithDelayAfterPick = false;
  /// Seconds of that delay.
  float _removeDelay = 0.1f;
  /// Played when the resource is taken; optional.
  Ref<EffectPlayer> _feedbackOnSuccess;
  /// Played when the pick-up is abandoned; optional.
  Ref<EffectPlayer> _feedbackOnFail;

  /// The resource has been taken; everything else is ignored until the object is removed.
  bool Picked = false;

  void Configure(const Config& cfg) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDisable() override;
  void Update() override;
  void OnMessage(const std::string& name) override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

  /// Time spent picking over the time needed: 0 to 1 (a little above 1 on the last frame).
  float PickingT() const { return _pickingT; }
  void SetQuantity(int quantity) { _quantity = quantity; }
  /// Keeps an inventory already found; otherwise takes the scene's.
  virtual void FindTargetInventory();

  bool PickingStarted() const { return _pickingStarted; }
  /// The volume's configured radius (the trigger grows from it while picking).
  float ColliderSize() const { return _colliderSize; }
  /// Counts the lives of a pooled pick-up, so that a holder of an old reference can tell that
  /// the object has since been handed out again.
  uint32_t SpawnSerial() const { return _spawnSerial; }

private:
  void StartPicking();
  void StopPicking(bool force);
  void Pick();
  void PickSuccess();
  void PickFail();
  void DestroyItem();
  void ResetForSpawn();
  static bool IsPlayer(const Collider& other);

  Ref<Collider> _collider;
  float _timerMovedAway = 0;
  float _timerForPickingUp = 0;
  bool _pickingStarted = false;
  bool _playerMovedAway = false;
  Ref<Inventory> _targetInventory;
  Ref<ItemPickerByTimeUI> _ui;
  float _colliderSize = 0;
  float _pickingT = 0;
  /// The quantity the template gives, restored whenever the pick-up comes back from its pool.
  int32_t _templateQuantity = 1;
  uint32_t _spawnSerial = 0;
};

} // namespace game
