#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace engine {
class SceneObject;
} // namespace engine

namespace game {

class RateController;

/// One star of the rating prompt. Tapping it (the UiButton on its object) gives the prompt the
/// rating it stands for.
class RateStar : public Component {
  SCRAPDAYS_COMPONENT(RateStar)
public:
  /// The rating this star stands for.
  int _ratingOnClick = 1;
  /// The filled look of the star, shown while the star is part of the rating.
  Ref<SceneObject> _fillImage;

  void Configure(const Config& cfg) override;
  void OnCreate() override;

  /// Links the star to its prompt and empties it.
  void Initialize(RateController* controller);
  void SetFilling(bool filled);
  bool Filled() const;
  /// What a tap does: the star's rating on its prompt, when linked.
  void OnTap();

private:
  RateController* _rateController = nullptr;
};

} // namespace game
