/*
 * Answers the brain's check by passing on GameplayQueries::PlayerInCamp, with no state of its own.
 */
#include "game/Enemies/AI/PlayerInTheCampDecision.h"

#include "engine/scene/Registry.h"
#include "game/Enemies/GameplayQueries.h"

namespace game {

REGISTER_COMPONENT(PlayerInTheCampDecision);

bool PlayerInTheCampDecision::Decide() { return GameplayQueries::PlayerInCamp(); }

} // namespace game
