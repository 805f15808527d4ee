#include "game/Managers/GameplayManager.h"

#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "game/Base/GameEvent.h"

REGISTER_COMPONENT(GameplayManager);

void GameplayManager::OnStart() { FindPlayer(); }

void GameplayManager::FindPlayer() {
  if (_currentCharacter) return;
  SceneObject* player = World::Current()->GetScene().FindByTag("Player");
  _currentCharacter = player ? player->Get<Character>() : nullptr;
  if (_currentCharacter || _reportedMissingPlayer) return;
  _reportedMissingPlayer = true;
  Log::Error("'{0}' (GameplayManager): no active object tagged \"Player\" with a Character; the game runs "
             "without a player.",
             Object().Path());
}

Character* GameplayManager::GetPlayersCharacter() {
  FindPlayer();
  return _currentCharacter.Get();
}

void GameplayManager::StartGame() {
  Character* character = GetPlayersCharacter();
  // Off while everything reloads, so that the character wakes up to loaded slots and saves.
  if (character) character->Object().SetActive(false);
  GameEvent::Trigger("Load");
  if (Character* c = _currentCharacter.Get()) c->Object().SetActive(true);
}

void GameplayManager::ResetSaves() { GameEvent::Trigger("ResetSaves"); }
