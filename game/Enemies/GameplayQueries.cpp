/*
 * Answers each query from a replaceable function pointer when one is set, otherwise from the
 * gameplay manager, looked up anew on every call.
 */
#include "game/Enemies/GameplayQueries.h"

#include "game/Managers/GameplayManager.h"

namespace game {

namespace {
// Shared by the whole process: a source stays in force until it is replaced or set to null.
int (*g_levelSource)() = nullptr;
bool (*g_inCampSource)() = nullptr;
} // namespace

int GameplayQueries::MaxPlayersLightGunLevel() {
  if (g_levelSource) return g_levelSource();
  GameplayManager* manager = GameplayManager::Instance();
  return manager ? manager->GetMaxPlayersLightGunLevel() : 1;
}

bool GameplayQueries::PlayerInCamp() {
  if (g_inCampSource) return g_inCampSource();
  GameplayManager* manager = GameplayManager::Instance();
  return manager && manager->PlayerInCamp();
}

void GameplayQueries::SetLevelSourceForTests(int (*source)()) { g_levelSource = source; }

void GameplayQueries::SetInCampSourceForTests(bool (*source)()) { g_inCampSource = source; }

} // namespace game
