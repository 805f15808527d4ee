#pragma once
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace game {

/// Destroys its own object a fixed time after it first became active.
class DestroyAfterTime : public Component {
  SCRAPDAYS_COMPONENT(DestroyAfterTime)
public:
  /// Seconds of game time between first becoming active and destruction.
  float _time = 0;

  void Configure(const Config& cfg) override;
  void OnStart() override;
};

} // namespace game
