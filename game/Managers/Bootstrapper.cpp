#include "game/Managers/Bootstrapper.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Registry.h"
#include "framework/sdk/SocialService.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Managers/GameplayManager.h"
#include "game/Players/PlayerData.h"
#include "game/UI/SettingsUi.h"

namespace game {

REGISTER_COMPONENT(Bootstrapper);

namespace {
constexpr const char* SettingsAsset = "settings";
constexpr const char* PrivacyKey = "privacyPolicyUrl";
} // namespace

void Bootstrapper::OnCreate() {
  Time::SetTargetFrameRate(TargetFrameRate);
  SocialService& social = SocialService::Current();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    social.Initialize(&Bootstrapper::InitCallback, &Bootstrapper::OnGameShown);
}

void Bootstrapper::OnEnable() { StartRoutine(WaitOneFrameAndStart()); }

void Bootstrapper::InitCallback() {
  SocialService& social = SocialService::Current();
  if (social.IsInitialized())
    social.ActivateApp();
  else
    Log::Warning("Failed to initialize the social SDK; the game goes on without it.");
}

void Bootstrapper::OnGameShown(bool isGameShown) { Time::SetScale(isGameShown ? 1.0f : 0.0f); }

Routine Bootstrapper::WaitOneFrameAndStart() {
  co_await WaitRealSeconds(StartDelay);
  ContinueWithoutGdpr(false);
}

void Bootstrapper::ContinueWithoutGdpr(bool allowed) { PrivacyAndTermsAccepted(allowed); }

void Bootstrapper::PrivacyAndTermsAccepted(bool buttonClicked) {
  PlayerData& player = PlayerData::Instance();
  if (buttonClicked && !player.PrivacyAndTermsAccepted) {
    player.PrivacyAndTermsAccepted = true;
    player.Save(false);
  }
  SetSettings();
  StartRoutine(StartGame());
}

Routine Bootstrapper::StartGame() {
  co_await NextFrame();
  if (GameplayManager* manager = GameplayManager::Instance()) manager->StartGame();
}

void Bootstrapper::SetSettings() {
  const PlayerData& player = PlayerData::Instance();
  SettingsUi::SetMusicToManagers(player.MusicOn);
  SettingsUi::SetSoundToManagers(player.SoundOn);
  SettingsUi::SetVibrationToManagers(player.VibrationOn, false);
}

void Bootstrapper::OnApplicationPause(bool paused) {
  if (paused) return;
  SocialService& social = SocialService::Current();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Initialize(
      [] {
        // Activating an SDK that failed to come up again would only be refused.
        if (SocialService::Current().IsInitialized()) SocialService::Current().ActivateApp();
      },
      nullptr);
}

void Bootstrapper::OnApplicationFocus(bool focused) {
  if (focused) SetSettings();
}

void Bootstrapper::ShowPrivacy() {
  const std::shared_ptr<const nlohmann::json> settings = Assets::LoadJson(SettingsAsset);
  const nlohmann::json* url =
      settings && settings->is_object() && settings->contains(PrivacyKey) ? &(*settings)[PrivacyKey] : nullptr;
  if (!url || !url->is_string()) {
    Log::Error("The privacy-policy page can't be opened: '{0}' has no \"{1}\" text.", Assets::FileOf(SettingsAsset),
               PrivacyKey);
    return;
  }
  const std::string address = url->get<std::string>();
  if (!UrlOpener::IsHttps(address)) {
    Log::Error("The privacy-policy address in '{0}' was refused: only https:// pages are opened.",
               Assets::FileOf(SettingsAsset));
    return;
  }
  UrlOpener::Open(address);
}

} // namespace game
