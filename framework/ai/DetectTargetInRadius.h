#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Layers.h"
#include "framework/ai/BrainDecision.h"

namespace engine {
class Collider;
} // namespace engine

namespace framework {

/// True when something living on the target layers is within the radius (and, when asked, in
/// sight); the nearest such object becomes the brain's target. The answer is cached between checks.
class DetectTargetInRadius : public BrainDecision {
  SCRAPDAYS_COMPONENT(DetectTargetInRadius)
public:
  /// Detection radius in units around the brain's object (plus the offset).
  float Radius = 3;
  /// Offset from the object's position to the centre of the detection sphere.
  Vec3 DetectionOriginOffset{0, 1, 0};
  /// Layers of what can be detected. JSON: a list of layer names or a mask.
  LayerMask TargetLayers = Layers::Bit(Layers::NameToLayer("Player"));
  /// Targets hidden behind the obstacle layers are not detected.
  bool ObstacleDetection = true;
  /// Layers that block the line of sight.
  LayerMask ObstacleLayers = Layers::Bit(Layers::NameToLayer("Obstacles"));
  /// Game seconds between two searches; the last answer is given in between. 0: every time.
  float TargetCheckFrequency = 0;

  void Configure(const Config& cfg) override;
  void OnEnterState() override;
  bool Decide() override;

private:
  bool Detect();
  bool InSight(const Vec3& origin, const Collider& target) const;

  double _lastCheck = -1e9;
  bool _lastResult = false;
};

} // namespace framework
