#pragma once
#include "framework/ai/BrainDecision.h"
#include "game/Base/Namespace.h"

namespace game {

/// True while the player stands inside a camp.
class PlayerInTheCampDecision : public BrainDecision {
  SCRAPDAYS_COMPONENT(PlayerInTheCampDecision)
public:
  bool Decide() override;
};

} // namespace game
