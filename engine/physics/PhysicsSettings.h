#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <string>
#include <utility>
#include <vector>

namespace engine {

/// Scene-wide collision settings, applied to the current collision world when the component is
/// created. One per scene is enough.
///
/// JSON: {"type": "PhysicsSettings", "gravity": [0, -9.81, 0], "ignoreLayerPairs": [["Ragdoll", "Player"]]}
class PhysicsSettings : public Component {
  SCRAPDAYS_COMPONENT(PhysicsSettings)
  /// Acceleration of dynamic bodies, units/s² (JSON "gravity"), default (0, -9.81, 0).
  Vec3 _gravity{0, -9.81f, 0};
  /// Pairs of layer names whose colliders neither block each other nor make trigger pairs.
  std::vector<std::pair<std::string, std::string>> _ignoreLayerPairs;

public:
  void Configure(const Config& cfg) override;
  void OnCreate() override;
};

} // namespace engine
