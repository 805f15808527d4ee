#pragma once
#include "engine/core/Handle.h"
#include "framework/character/Ability.h"
#include "game/Base/Namespace.h"

namespace framework {
class InputSource;
class MoveAbility;
} // namespace framework

namespace game {

/// Hands the input manager's primary movement to the character's movement ability each frame,
/// before the abilities run. The input manager is looked for on this object, then in the scene.
class CharacterInputFeed : public Ability {
  SCRAPDAYS_COMPONENT(CharacterInputFeed)
public:
  void Initialization() override;
  void EarlyProcessAbility() override;

private:
  Ref<InputSource> _input;
  Ref<MoveAbility> _move;
};

} // namespace game
