#include "framework/sdk/LocalSocialService.h"

namespace framework {

void LocalSocialService::Initialize(InitDone onDone, GameShown onGameShown) {
  ++_initializeCalls;
  _initialized = _initSucceeds;
  // A later attempt without a callback keeps the one the game gave first.
  if (onGameShown) _gameShown = std::move(onGameShown);
  if (onDone) onDone();
}

void LocalSocialService::ShowGame(bool shown) {
  if (_gameShown) _gameShown(shown);
}

} // namespace framework
