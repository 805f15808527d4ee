#pragma once
#include "framework/character/Ability.h"

namespace framework {

/// Pauses and resumes its character: while paused no other ability runs, movement stops and
/// weapons stop firing. The game pauses it on its pause events.
class PauseAbility : public Ability {
  SCRAPDAYS_COMPONENT(PauseAbility)
public:
  /// Ignored while the ability is not permitted; resuming always works.
  void PauseCharacter();
  void UnPauseCharacter();
  bool CharacterPaused() const;
  bool RunsWhilePaused() const override { return true; }
};

} // namespace framework
