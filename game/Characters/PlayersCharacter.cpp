/*
 * While enabled, listens for the "Refill" game event and resets the Health found on the same
 * object at creation.
 */
#include "game/Characters/PlayersCharacter.h"

#include "engine/core/Log.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/health/Health.h"

namespace game {

REGISTER_COMPONENT(PlayersCharacter);

void PlayersCharacter::OnCreate() {
  _health = Get<Health>();
  // A missing Health is not fatal: it is logged once here, and OnEvent then ignores refills.
  if (!_health) LogError(StaticTypeName, "there is no Health on this object; refills will not heal.");
}

void PlayersCharacter::OnEnable() { EventBus<GameEvent>::Add(this); }
void PlayersCharacter::OnDisable() { EventBus<GameEvent>::Remove(this); }

void PlayersCharacter::OnEvent(const GameEvent& e) {
  if (e.EventName != "Refill") return;
  if (Health* h = _health.Get()) h->ResetHealthToMaxHealth();
}

} // namespace game
