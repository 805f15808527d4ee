/*
 * Asks the gameplay manager at intervals whether a refill is allowed and switches a marker object
 * to match. Walking in does not rely on the marker: the manager is asked again at that moment.
 */
#include "game/Levels/Camp/RefillArea.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "game/Base/GameEvent.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(RefillArea);

void RefillArea::Configure(const Config& cfg) {
  if (!cfg.Has("_refillMark")) cfg.Error("_refillMark", "is not set; the area shows no marker");
  cfg.GetRef("_refillMark", _refillMark);
}

void RefillArea::Update() {
  if (Time::GameTime() > _timeToCheck) CheckRefillMark();
}

void RefillArea::CheckRefillMark() {
  // Set before the early return, so that a missing manager or marker is also looked for once per
  // interval and not every frame.
  _timeToCheck = Time::GameTime() + CheckInterval;
  GameplayManager* manager = GameplayManager::Instance();
  SceneObject* mark = _refillMark.Get();
  if (!manager || !mark) return;
  const bool allowed = manager->CanRefill();
  // Acts only when the marker disagrees with the answer, so the event is not raised again at later
  // checks.
  if (allowed && !mark->ActiveSelf()) {
    mark->SetActive(true);
    GameEvent::Trigger("RefillAreaEnabled");
  } else if (!allowed && mark->ActiveSelf()) {
    mark->SetActive(false);
  }
}

void RefillArea::OnTriggerEnter(Collider& other) {
  if (!other.Object().CompareTag("Player")) return;
  GameplayManager* manager = GameplayManager::Instance();
  if (manager && manager->CanRefill()) manager->ShowRefillOffer();
}

} // namespace game
