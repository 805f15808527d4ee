#pragma once
#include "framework/ai/BrainDecision.h"

/// True while the player stands inside a camp.
class PlayerInTheCampDecision : public BrainDecision {
  SCRAPDAYS_COMPONENT(PlayerInTheCampDecision)
public:
  bool Decide() override;
};
