/*
 * Turns the callbacks of a separate trigger volume into camp entry, camp exit and camera-target
 * moves. OnEnable hooks three handlers onto the trigger and keeps their ids, and OnDisable unhooks
 * them by those ids. The handlers ignore colliders whose object is not tagged "Player". Entry
 * hands the camp's id and event point to the gameplay manager, while exit names no camp.
 */
#include "game/Levels/Camp/Camp.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Base/ChildTrigger.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(Camp);

namespace {
bool IsPlayer(const Collider& other) { return other.Object().CompareTag("Player"); }
} // namespace

void Camp::Configure(const Config& cfg) {
  cfg.Get("CampId", CampId);
  cfg.Get("CampName", CampName);
  cfg.GetRef("_eventPoint", _eventPoint);
  cfg.GetRef("_playerRestingPoint", _playerRestingPoint);
  cfg.GetRef("_campAreaTrigger", _campAreaTrigger);
  cfg.GetRef("_campfireTransform", _campfireTransform);
  cfg.GetRef("_refillOfferCameraTarget", _refillOfferCameraTarget);
}

void Camp::OnEnable() {
  ChildTrigger* trigger = _campAreaTrigger.Get();
  if (!trigger) return;
  // The trigger subscribed to is remembered, because the ids belong to it: OnDisable must unhook
  // from this one even if _campAreaTrigger has been pointed elsewhere since.
  _subscribed = trigger;
  _enteredId = trigger->TriggerEntered.Add([this](Collider& c) { CampAreaEntered(c); });
  _stayId = trigger->TriggerStay.Add([this](Collider& c) { CampAreaStay(c); });
  _exitId = trigger->TriggerExit.Add([this](Collider& c) { CampAreaExit(c); });
}

void Camp::OnDisable() {
  ChildTrigger* trigger = _subscribed.Get();
  if (!trigger) return;
  trigger->TriggerEntered.Remove(_enteredId);
  trigger->TriggerStay.Remove(_stayId);
  trigger->TriggerExit.Remove(_exitId);
  // Cleared so that a second OnDisable finds nothing to remove.
  _subscribed = nullptr;
}

void Camp::CampAreaEntered(Collider& other) {
  if (!IsPlayer(other)) return;
  if (GameplayManager* manager = GameplayManager::Instance()) manager->PlayerEnterInCamp(CampId, _eventPoint.Get());
}

void Camp::CampAreaStay(Collider& other) {
  if (!IsPlayer(other)) return;
  SceneObject* target = _refillOfferCameraTarget.Get();
  SceneObject* campfire = _campfireTransform.Get();
  if (!target || !campfire) return;
  const Vec3 fire = campfire->GetTransform().Position();
  // A mix of 0.5 is the midpoint on all three axes: fire at x = 2 and player at x = 6 put the
  // target at x = 4.
  target->GetTransform().SetPosition(glm::mix(fire, other.GetTransform().Position(), 0.5f));
}

void Camp::CampAreaExit(Collider& other) {
  if (!IsPlayer(other)) return;
  // A player switched off inside the area (the refill sequence does it) has not walked out.
  if (!other.IsActiveAndEnabled()) return;
  if (GameplayManager* manager = GameplayManager::Instance()) manager->PlayerExitFromCamp();
}

Vec3 Camp::GetRestingPoint() const {
  SceneObject* point = _playerRestingPoint.Get();
  return point ? point->GetTransform().Position() : GetTransform().Position();
}

} // namespace game
