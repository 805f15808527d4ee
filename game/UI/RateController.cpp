/*
 * Decides when the rating prompt may appear, takes the player's choice of stars and stores the
 * answer. TryShowRateView checks the saved PlayerData and calls ShowView, which links the stars to
 * this controller; a star's tap then comes back through SetRating. The choice is held in
 * _lastRating, where 0 means that no star is chosen. Update reads it to enable the rate button,
 * and OnClickRate reads it to decide whether the store page opens.
 */
#include "game/UI/RateController.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/ui/AnimatedView.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiImage.h"
#include "framework/sdk/UrlOpener.h"
#include "game/Base/UtcDateTime.h"
#include "game/Players/PlayerData.h"
#include "game/UI/RateStar.h"

#include <chrono>

namespace game {

REGISTER_COMPONENT(RateController);

namespace {
constexpr const char* SettingsAsset = "settings";
constexpr int MaxAttempts = 2;            // shown while attempts are at most this: three times in all
constexpr double FirstPromptSeconds = 30; // of real time since the app started
constexpr long MinutesBetweenPrompts = 1440;

// Loads the asset on each call and gives an empty string when the asset or key is absent or the
// value is not a string, so callers need to test only for empty.
std::string SettingText(const char* key) {
  const auto settings = Assets::LoadJson(SettingsAsset);
  if (!settings || !settings->is_object() || !settings->contains(key) || !(*settings)[key].is_string()) return {};
  return (*settings)[key].get<std::string>();
}
} // namespace

void RateController::Configure(const Config& cfg) {
  cfg.Get("_disableColor", _disableColor);
  cfg.GetRef("_rateButtonBackground", _rateButtonBackground);
  cfg.GetRef("_rateUIButton", _rateUIButton);
  cfg.GetRef("_laterButton", _laterButton);
  cfg.GetRef("_firstStar", _firstStar);
  cfg.GetRef("_secondStar", _secondStar);
  cfg.GetRef("_thirdStar", _thirdStar);
  cfg.GetRef("_forthStar", _forthStar);
  cfg.GetRef("_fifthStar", _fifthStar);
  for (const char* field : {"_rateButtonBackground", "_rateUIButton", "_firstStar", "_secondStar", "_thirdStar",
                            "_forthStar", "_fifthStar"})
    if (!cfg.Has(field)) cfg.Error(field, "is not set");
}

void RateController::OnAwake() {
  UIViewWrapper::OnAwake();
  _view = Get<AnimatedView>();
  // Taken before Update can paint over it, because this copy is what the button's colour is
  // restored from once a star is chosen.
  if (UiImage* background = _rateButtonBackground.Get()) _enabledBackgroundColor = background->Color;
  if (UiButton* rate = _rateUIButton.Get()) rate->AddListener([this] { OnClickRate(); });
  if (UiButton* later = _laterButton.Get()) later->AddListener([this] { OnClickLater(); });
}

std::array<RateStar*, 5> RateController::Stars() const {
  return {_firstStar.Get(), _secondStar.Get(), _thirdStar.Get(), _forthStar.Get(), _fifthStar.Get()};
}

void RateController::TryShowRateView() {
  const PlayerData& record = PlayerData::Instance();
  if (record.Rated) return;
  if (record.RateUsAttempts > MaxAttempts) return;
  if (Time::Unscaled() <= FirstPromptSeconds) return;
  // Whole minutes, with the rest cut off: 23 h 59 min 59 s counts as 1439 and still waits, 24 h
  // gives 1440 and passes.
  const long minutes = static_cast<long>(
      std::chrono::duration_cast<std::chrono::minutes>(UtcDateTime::Now() - record.RateUsLastTime).count());
  // With no attempt recorded the stored time doesn't matter, so the first prompt is held back only
  // by the checks above.
  if (record.RateUsAttempts <= 0 || minutes >= MinutesBetweenPrompts) ShowView(false);
}

void RateController::ShowView(bool force) {
  UIViewWrapper::ShowView(force);
  for (RateStar* star : Stars())
    if (star) star->Initialize(this);
  if (AnimatedView* view = _view.Get()) view->Show(force);
  PlayerData& record = PlayerData::Instance();
  // Time and count are written on showing, not on an answer, so a prompt put off with "later"
  // still uses up an attempt and starts the day's wait.
  record.RateUsLastTime = UtcDateTime::Now();
  record.RateUsAttempts += 1;
  record.Save(false);
  // Matches the stars, which Initialize has just emptied; a rating kept from an earlier showing
  // would leave the rate button enabled with no star filled.
  _lastRating = 0;
}

void RateController::Update() {
  if (!_shown) return;
  const bool chosen = _lastRating != 0;
  if (UiImage* background = _rateButtonBackground.Get())
    background->Color = chosen ? _enabledBackgroundColor : _disableColor;
  if (UiButton* rate = _rateUIButton.Get()) rate->Interactable = chosen;
}

void RateController::SetRating(int rating) {
  const auto stars = Stars();
  // Emptying the whole row first lets the rating go down: after a 4, a tap for 2 leaves just the
  // first two filled.
  for (RateStar* star : stars)
    if (star) star->SetFilling(false);
  _lastRating = rating;
  // The second bound keeps a configured rating above five inside the array; _lastRating still
  // holds the value as given.
  for (int i = 0; i < rating && i < static_cast<int>(stars.size()); ++i)
    if (stars[static_cast<size_t>(i)]) stars[static_cast<size_t>(i)]->SetFilling(true);
}

void RateController::OnClickLater() {
  if (AnimatedView* view = _view.Get()) view->Hide(false);
}

void RateController::OnClickRate() {
  PlayerData& record = PlayerData::Instance();
  // Set whatever the rating was, so TryShowRateView returns at its first check from now on.
  record.Rated = true;
  record.Save(false);
  if (_lastRating == 5) {
    const std::string address = StoreAddress();
    if (!address.empty()) UrlOpener::Open(address);
  }
  Time::SetScale(1);
  HideView(false);
}

std::string RateController::StoreAddress() {
#if defined(__ANDROID__)
  const std::string package = SettingText("packageId");
  return package.empty() ? std::string() : "market://details?id=" + package;
#else
  std::string address = SettingText("storeUrl");
  if (!UrlOpener::IsHttps(address)) {
    Log::Error("The store page can't be opened: '{0}' has no https:// \"storeUrl\".", Assets::FileOf(SettingsAsset));
    return {};
  }
  return address;
#endif
}

} // namespace game
