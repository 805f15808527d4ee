#pragma once
#include "engine/core/Routine.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace game {

/// The start-up component of the game scene: frame rate, social SDK, the stored sound, music and
/// vibration switches, then the start of the game one frame later.
class Bootstrapper : public Component {
  SCRAPDAYS_COMPONENT(Bootstrapper)
public:
  /// Frames per second asked of the engine.
  static constexpr int TargetFrameRate = 60;
  /// Real seconds between being enabled and starting the game.
  static constexpr float StartDelay = 0.2f;

  void OnCreate() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  void ContinueWithoutGdpr(bool allowed);
  /// For a consent button: records the consent once (and saves), applies the settings and
  /// starts the game one frame later.
  void PrivacyAndTermsAccepted(bool buttonClicked);
  /// Applies the player record's music, sound and vibration switches (no confirmation pulse).
  void SetSettings();
  /// Opens the privacy-policy page (the "privacyPolicyUrl" setting); only https addresses.
  static void ShowPrivacy();

private:
  static void InitCallback();
  static void OnGameShown(bool isGameShown);
  Routine WaitOneFrameAndStart();
  Routine StartGame();
};

} // namespace game
