#include "game/Enemies/GameplayQueries.h"

#include "game/Managers/GameplayManager.h"

namespace {
int (*g_levelSource)() = nullptr;
bool (*g_inCampSource)() = nullptr;

// The manager grows its answers on its own schedule; these take them up as soon as it has them
// (and do not ask for the manager before it has them).
template <class M> int LevelFrom() {
  if constexpr (requires(M & m) { m.GetMaxPlayersLightGunLevel(); }) {
    M* manager = M::Instance();
    return manager ? manager->GetMaxPlayersLightGunLevel() : 1;
  } else {
    return 1;
  }
}

template <class M> bool InCampFrom() {
  if constexpr (requires(M & m) { bool(m.PlayerInCamp()); }) {
    M* manager = M::Instance();
    return manager && manager->PlayerInCamp();
  } else if constexpr (requires(M & m) { bool(m.PlayerInCamp); }) {
    M* manager = M::Instance();
    return manager && manager->PlayerInCamp;
  } else {
    return false;
  }
}
} // namespace

int GameplayQueries::MaxPlayersLightGunLevel() {
  if (g_levelSource) return g_levelSource();
  return LevelFrom<GameplayManager>();
}

bool GameplayQueries::PlayerInCamp() {
  if (g_inCampSource) return g_inCampSource();
  return InCampFrom<GameplayManager>();
}

void GameplayQueries::SetLevelSourceForTests(int (*source)()) { g_levelSource = source; }

void GameplayQueries::SetInCampSourceForTests(bool (*source)()) { g_inCampSource = source; }
