#include "framework/ai/DetectTargetInRadius.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/ai/Brain.h"
#include "framework/ai/TargetLost.h"
#include "framework/character/Character.h"

namespace framework {

REGISTER_COMPONENT(DetectTargetInRadius);

void DetectTargetInRadius::Configure(const Config& cfg) {
  BrainDecision::Configure(cfg);
  cfg.Get("Radius", Radius);
  cfg.Get("DetectionOriginOffset", DetectionOriginOffset);
  cfg.Mask("TargetLayers", TargetLayers);
  cfg.Get("ObstacleDetection", ObstacleDetection);
  cfg.Mask("ObstacleLayers", ObstacleLayers);
  cfg.Get("TargetCheckFrequency", TargetCheckFrequency);
}

// A state entered afresh searches at once rather than repeating what another state saw.
void DetectTargetInRadius::OnEnterState() { _lastCheck = -1e9; }

bool DetectTargetInRadius::Decide() {
  const double now = Time::GameTime();
  // With a frequency of 0.5, a search made at 10.0 is reused at 10.25 and repeated at 10.5. With 0
  // the elapsed time is not below the limit, so each call searches.
  if (now - _lastCheck < TargetCheckFrequency) return _lastResult;
  _lastCheck = now;
  _lastResult = Detect();
  return _lastResult;
}

namespace {
// The detected object is the character the collider belongs to, when there is one.
SceneObject& TargetObjectOf(Collider& c) {
  Character* ch = c.Object().GetInParents<Character>();
  return ch ? ch->Object() : c.Object();
}
} // namespace

bool DetectTargetInRadius::Detect() {
  Brain* brain = _brain.Get();
  const Vec3 origin = GetTransform().Position() + DetectionOriginOffset;
  SceneObject* self = OwnerCharacter() ? &OwnerCharacter()->Object() : &Object();
  SceneObject* best = nullptr;
  float bestDistance = 0;
  // Every collider in reach counts, and a tie in distance goes to something of the target's own,
  // so that the order of the collision world never picks.
  auto consider = [&](Collider& c) {
    SceneObject& o = TargetObjectOf(c);
    if (&o == self || TargetLost::IsGone(o)) return;
    const float d = math::Distance(origin, c.WorldCenter());
    if (best && (d > bestDistance || (d == bestDistance && o.Handle().index >= best->Handle().index))) return;
    if (ObstacleDetection && !InSight(origin, c)) return;
    best = &o;
    bestDistance = d;
  };
  Physics::OverlapSphereEach(origin, Radius, TargetLayers, consider);
  if (best && brain) brain->SetTarget(best);
  return best != nullptr;
}

bool DetectTargetInRadius::InSight(const Vec3& origin, const Collider& target) const {
  const Vec3 to = target.WorldCenter() - origin;
  const float distance = glm::length(to);
  // A target centred on the origin has no usable direction to divide out, so it counts as seen.
  if (distance < 1e-4f) return true;
  RaycastHit hit;
  return !Physics::Raycast(origin, to / distance, distance, hit, ObstacleLayers);
}

} // namespace framework
