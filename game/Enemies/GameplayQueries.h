#pragma once

/// What the enemy code asks of the gameplay manager: the player's highest light-gun level (for
/// the strong-enemy rule) and whether the player stands in a camp (for the brains). The answers
/// are the GameplayManager's own (GetMaxPlayersLightGunLevel, PlayerInCamp) as soon as it offers
/// them; until then the level is 1 and the player is never in a camp. Tests may stand in.
class GameplayQueries {
public:
  static int MaxPlayersLightGunLevel();
  static bool PlayerInCamp();

  /// Test stand-ins for the manager's answers; null gives the manager's answers back.
  static void SetLevelSourceForTests(int (*source)());
  static void SetInCampSourceForTests(bool (*source)());
};
