/*
 * Holds one star's rating and fill image and reports the rating to the prompt on a tap. The star
 * does not fill itself: OnTap calls the controller's SetRating, which sets the filling of the
 * whole row. Until Initialize links a controller, a tap does nothing.
 */
#include "game/UI/RateStar.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiButton.h"
#include "game/UI/RateController.h"

namespace game {

REGISTER_COMPONENT(RateStar);

void RateStar::Configure(const Config& cfg) {
  cfg.Get("_ratingOnClick", _ratingOnClick);
  cfg.GetRef("_fillImage", _fillImage);
}

void RateStar::OnCreate() {
  if (UiButton* button = Get<UiButton>()) button->AddListener([this] { OnTap(); });
}

void RateStar::Initialize(RateController* controller) {
  _rateController = controller;
  SetFilling(false);
}

void RateStar::SetFilling(bool filled) {
  if (SceneObject* fill = _fillImage.Get()) fill->SetActive(filled);
}

// Reads the image's own active flag, so a star without a fill image counts as empty.
bool RateStar::Filled() const { return _fillImage && _fillImage->ActiveSelf(); }

void RateStar::OnTap() {
  if (_rateController) _rateController->SetRating(_ratingOnClick);
}

} // namespace game
