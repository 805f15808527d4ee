/*
 * Answers whether the brain's target is nearer or farther than a threshold, measured afresh
 * between object positions at each call. A missing brain or target gives false in both modes, so
 * GreaterThan does not treat "no target" as "far away".
 */
#include "framework/ai/DistanceToTarget.h"

#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"

namespace framework {

REGISTER_COMPONENT(DistanceToTarget);

void DistanceToTarget::Configure(const Config& cfg) {
  BrainDecision::Configure(cfg);
  cfg.OneOf("ComparisonMode", ComparisonMode,
            {{"LowerThan", DistanceComparison::LowerThan}, {"GreaterThan", DistanceComparison::GreaterThan}});
  cfg.Get("Distance", Distance);
  cfg.Get("Horizontal", Horizontal);
}

bool DistanceToTarget::Decide() {
  Brain* brain = _brain.Get();
  SceneObject* target = brain ? brain->Target() : nullptr;
  if (!target) return false;
  Vec3 d = target->GetTransform().Position() - GetTransform().Position();
  if (Horizontal) d.y = 0;
  const float squared = glm::dot(d, d);
  const float limit = Distance * Distance;
  // Squares are compared to avoid a square root: with Distance 3, offsets of 2 and 2 give 8
  // against 9, which is lower. Exactly 9 satisfies neither mode.
  return ComparisonMode == DistanceComparison::LowerThan ? squared < limit : squared > limit;
}

} // namespace framework
