#pragma once
#include "game/Base/Namespace.h"

namespace game {

/// What the enemy code asks of the gameplay manager: the player's highest light-gun level (for
/// the strong-enemy rule) and whether the player stands in a camp (for the brains). The answers
/// are the GameplayManager's; tests may stand in for it, so that they need no inventory or camp.
class GameplayQueries {
public:
  /// GameplayManager::GetMaxPlayersLightGunLevel; 1 without a manager.
  static int MaxPlayersLightGunLevel();
  /// GameplayManager::PlayerInCamp; false without a manager.
  static bool PlayerInCamp();

  /// Test stand-ins for the manager's answers; null gives the manager's answers back.
  static void SetLevelSourceForTests(int (*source)());
  static void SetInCampSourceForTests(bool (*source)());
};

} // namespace game
