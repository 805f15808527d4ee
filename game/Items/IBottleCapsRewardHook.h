#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// What the game flow asks of the effect that flies refill caps to the HUD: spawn them and
/// credit them to the inventory as they arrive. Without one in the scene the flow credits the
/// caps itself, at once.
class IBottleCapsRewardHook {
public:
  virtual ~IBottleCapsRewardHook() = default;
  virtual void SpawnBottleCapsInCircle(int bottleCaps) = 0;
};

} // namespace game
