#pragma once
#include "engine/core/Handle.h"
#include "game/Base/Singleton.h"

class Character;

/// Runs the flow of play around the player's character. For now: the start of the game.
class GameplayManager : public Singleton<GameplayManager> {
  SCRAPDAYS_COMPONENT(GameplayManager)
public:
  void OnStart() override;

  /// Switches the player's character off, raises "Load" (everything reloads inside that call)
  /// and switches the character on again.
  void StartGame();
  /// Raises "ResetSaves".
  static void ResetSaves();
  /// The player's character, or null when the scene has none.
  Character* GetPlayersCharacter();

private:
  void FindPlayer();
  Ref<Character> _currentCharacter;
  bool _reportedMissingPlayer = false;
};
