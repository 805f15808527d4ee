/*
 * Hands the target to the base class, then ends any throw, whose tweens would otherwise keep
 * setting the position against the pull.
 */
#include "game/Items/MagneticSurvival.h"

#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "game/Items/ItemThrow.h"

namespace game {

REGISTER_COMPONENT(MagneticSurvival);

void MagneticSurvival::SetTarget(SceneObject& target) {
  ItemMagnet::SetTarget(target);
  if (ItemThrow* hop = Get<ItemThrow>()) hop->Cleanup();
}

} // namespace game
