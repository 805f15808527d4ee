#pragma once
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "game/Base/Namespace.h"
#include "game/UI/UIViewWrapper.h"

#include <array>
#include <string>

namespace engine {
class AnimatedView;
class UiButton;
class UiImage;
} // namespace engine

namespace game {

class RateStar;

/// The rating prompt: five stars, "later" and "rate". It comes at most three times, the first
/// after 30 s of play and each later one a full day after the one before, until the player rates.
/// Five stars open the store page.
class RateController : public UIViewWrapper {
  SCRAPDAYS_COMPONENT(RateController)
public:
  /// Background of the rate button while no star is chosen.
  Vec4 _disableColor{0.45f, 0.45f, 0.45f, 1};
  /// The rate button's background.
  Ref<UiImage> _rateButtonBackground;
  /// The rate button (runs OnClickRate).
  Ref<UiButton> _rateUIButton;
  /// The later button (runs OnClickLater); optional.
  Ref<UiButton> _laterButton;
  /// The five stars, left to right.
  Ref<RateStar> _firstStar;
  Ref<RateStar> _secondStar;
  Ref<RateStar> _thirdStar;
  Ref<RateStar> _forthStar;
  Ref<RateStar> _fifthStar;

  void Configure(const Config& cfg) override;
  void Update() override;

  /// Shows the prompt when the record allows it.
  void TryShowRateView();
  void ShowView(bool force) override;
  /// Empties the stars and fills the first `rating` of them.
  void SetRating(int rating);
  void OnClickLater();
  void OnClickRate();
  int LastRating() const { return _lastRating; }

  /// The store page a five-star rating opens: the "storeUrl" setting of assets/settings.json on
  /// the desktop (https only), "market://details?id=" and the package id on a phone.
  static std::string StoreAddress();

protected:
  void OnAwake() override;

private:
  std::array<RateStar*, 5> Stars() const;

  Ref<AnimatedView> _view;
  int _lastRating = 0;
  Vec4 _enabledBackgroundColor{1};
};

} // namespace game
