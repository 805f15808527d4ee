/*
 * Asks the gameplay manager for the camp on each call, and gives null while there is no manager.
 */
#include "game/Levels/InGameEvents/NeedRefillEvent.h"

#include "engine/scene/Registry.h"
#include "game/Managers/GameplayManager.h"

namespace game {

REGISTER_COMPONENT(NeedRefillEvent);

SceneObject* NeedRefillEvent::GetEventPointTransform() {
  GameplayManager* manager = GameplayManager::Instance();
  return manager ? manager->GetNearestCamp() : nullptr;
}

} // namespace game
