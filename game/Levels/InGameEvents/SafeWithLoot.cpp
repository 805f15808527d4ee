/*
 * Runs a safe from the player's touch to its loot: OpenSafe marks it open and starts the door, and
 * the end of the swing leads to OnDoorOpened, which rolls the loot, throws each result and then
 * pays the caps. _openned guards against a second opening until OnEventReset clears it. The reset
 * can come at any moment, so it also has to stop a swing that is still running.
 */
#include "game/Levels/InGameEvents/SafeWithLoot.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "framework/feedback/EffectSink.h"
#include "framework/loot/Scatter.h"
#include "game/Characters/Inventories/Inventory.h"
#include "game/Items/BottleCapsGettingParticleSystem.h"
#include "game/Items/ItemPickerByTime.h"
#include "game/Items/ItemThrow.h"
#include "game/Items/Loot/LootMultiTable.h"
#include "game/Items/PickupPool.h"
#include "game/Managers/GameplayManager.h"

#include <array>

namespace game {

REGISTER_COMPONENT(SafeWithLoot);

namespace {
const std::string InstantiateMessage = "OnInstantiate";
// Half sizes: the box tested for a free landing is 2 units along each side.
constexpr Vec3 LandingHalfSize{1, 1, 1};
} // namespace

void SafeWithLoot::Configure(const Config& cfg) {
  cfg.Mask("_avoidObstaclesLayerMask", _avoidObstaclesLayerMask);
  // A missing reference is reported, yet the code below still checks each one for null before
  // using it.
  for (const char* key : {"_lootStartingPos", "_doorTransform", "_interactionIcon", "_eventIcon"})
    if (!cfg.Has(key)) cfg.Error(key, "is not set");
  cfg.GetRef("_lootStartingPos", _lootStartingPos);
  cfg.GetRef("_doorTransform", _doorTransform);
  cfg.GetRef("_interactionIcon", _interactionIcon);
  cfg.GetRef("_eventIcon", _eventIcon);
  cfg.Get("_doorSound", _doorSound);
}

void SafeWithLoot::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player") || _openned) return;
  OpenSafe();
}

void SafeWithLoot::SetIcons(bool shown) {
  if (SceneObject* icon = _eventIcon.Get()) icon->SetActive(shown);
  if (SceneObject* icon = _interactionIcon.Get()) icon->SetActive(shown);
}

void SafeWithLoot::OpenSafe() {
  if (_openned) return;
  SetIcons(false);
  // Set when the swing starts, not when it ends: touching the safe again meanwhile does nothing,
  // and the event already counts it as played before the loot is out.
  _openned = true;
  ++_timesOpened;
  if (EffectSink* sink = EffectSink::Current()) sink->PlaySound(_doorSound, GetTransform().Position(), 1, 1);
  SceneObject* door = _doorTransform.Get();
  if (!door) {
    // With no door there is nothing to wait for, so the loot comes out at once.
    OnDoorOpened();
    return;
  }
  // The callback captures this, so the tween is linked to the component and kept in _doorTween for
  // OnEventReset to kill.
  _doorTween = Tweens::LocalRotate(door->GetTransform(), math::Euler(OpenDoorEuler), DoorSeconds)
                   .SetEase(Ease::InOutCubic)
                   .SetLink(*this)
                   .OnComplete([this] { OnDoorOpened(); });
}

void SafeWithLoot::OnDoorOpened() {
  GameplayManager* manager = GameplayManager::Instance();
  if (!manager) return;
  const int caps = manager->GetBottleCapsForSafe();
  const LootMultiTable* table = manager->GetLootTable();
  if (!table) return;
  _results = table->GetLoots();
  // No tables at all is a broken configuration: nothing comes out. A roll that simply drew
  // nothing still pays the safe's caps; an opened safe that gave nothing would feel like a fault.
  if (!_results) return;
  for (size_t i = 0; i < _results->size(); ++i) SpawnLootResults((*_results)[i]);
  SpawnCaps(caps);
}

Vec3 SafeWithLoot::FindLandingPoint(const Vec3& start, const Vec3& forward) const {
  std::array<Collider*, 8> hits{};
  Vec3 point = start;
  // Takes the first random point whose box touches no blocking collider. If all 15 attempts are
  // blocked, the last point is used anyway, so a result is not lost for lack of room.
  for (int attempt = 0; attempt < LandingAttempts; ++attempt) {
    point = Scatter::Fan(start, forward, ThrowAngleRange, ThrowMinDistance, ThrowMaxDistance);
    if (Physics::OverlapBox(point, LandingHalfSize, math::Identity, hits, _avoidObstaclesLayerMask) == 0) break;
  }
  return point;
}

void SafeWithLoot::SpawnLootResults(const LootTableResultLoot& lootTableResultLoot) {
  SceneObject* copy = PickupPool::Take(lootTableResultLoot.ItemPicker());
  // A result for which the pool gives no object is skipped; the others and the caps still come.
  if (!copy) return;
  SceneObject* startObject = _lootStartingPos.Get();
  Transform& start = startObject ? startObject->GetTransform() : GetTransform();
  // Placed at the start before the throw, since a pooled copy may still stand where it was last
  // used.
  copy->GetTransform().SetPositionAndRotation(start.Position(), start.Rotation());
  const Vec3 landing = FindLandingPoint(start.Position(), start.Forward());
  // An item without ItemThrow cannot hop and is put straight on its landing point.
  if (ItemThrow* hop = copy->Get<ItemThrow>())
    hop->Throw(landing);
  else
    copy->GetTransform().SetPosition(landing);
  // The quantity is set before the message goes out, so its receivers find the final amount.
  if (ItemPickerByTime* picker = copy->Get<ItemPickerByTime>()) picker->SetQuantity(lootTableResultLoot.Quantity());
  copy->SendNamedMessage(InstantiateMessage);
}

void SafeWithLoot::SpawnCaps(int caps) {
  SceneObject* startObject = _lootStartingPos.Get();
  const Transform& start = startObject ? startObject->GetTransform() : GetTransform();
  World* world = World::Current();
  if (!world) return;
  // The effect is handed the caps and the function returns, so the direct credit below does not
  // pay them a second time.
  if (auto* effect = world->GetScene().FindFirst<BottleCapsGettingParticleSystem>()) {
    effect->SpawnBottleCapsForward(start.Position(), start.Forward(), ThrowAngleRange, caps);
    return;
  }
  // Without the flying caps nobody would credit them: the safe's caps would be lost.
  if (auto* inventory = world->GetScene().FindFirst<Inventory>(false)) inventory->AddBottleCaps(caps);
}

void SafeWithLoot::OnEventReset() {
  // Killed before the door is turned back; a live swing would go on turning it and then throw loot
  // from a closed safe.
  if (_doorTween.IsActive()) _doorTween.Kill();
  SetIcons(true);
  if (SceneObject* door = _doorTransform.Get()) door->GetTransform().SetLocalRotation(math::Identity);
  _openned = false;
}

} // namespace game
