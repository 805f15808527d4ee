#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/Base/Namespace.h"

namespace game {

/// A trigger volume in a camp: walking in at a moment a refill is allowed offers the refill, and a
/// marker shows while it is allowed (checked every 0.5 s of game time).
class RefillArea : public Component {
  SCRAPDAYS_COMPONENT(RefillArea)
public:
  /// Game seconds between two checks of the marker.
  static constexpr float CheckInterval = 0.5f;

  /// Marker shown while a refill can be offered.
  Ref<SceneObject> _refillMark;

  void Configure(const Config& cfg) override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;

  /// Follows CanRefill with the marker; raises "RefillAreaEnabled" each time the marker comes on.
  void CheckRefillMark();

private:
  double _timeToCheck = 0;
};

} // namespace game
