#pragma once
#include "framework/sdk/SocialService.h"

namespace framework {

/// The social service used when no platform SDK is present. It initialises at once (or fails,
/// when told to) and counts what the game asked of it.
class LocalSocialService : public SocialService {
public:
  bool IsInitialized() const override { return _initialized; }
  void Initialize(InitDone onDone, GameShown onGameShown) override;
  void ActivateApp() override { ++_activations; }

  /// Whether the next Initialize calls succeed (true by default).
  void SetInitSucceeds(bool succeeds) { _initSucceeds = succeeds; }
  /// Plays the SDK hiding (false) or showing (true) the game, through the callback it was given.
  void ShowGame(bool shown);

  int Activations() const { return _activations; }
  int InitializeCalls() const { return _initializeCalls; }
  bool HasGameShownCallback() const { return static_cast<bool>(_gameShown); }

private:
  bool _initialized = false;
  bool _initSucceeds = true;
  int _activations = 0;
  int _initializeCalls = 0;
  GameShown _gameShown;
};

} // namespace framework
