/*
 * Keeps one target for a weapon and points the weapon at it. Update runs the steps in a fixed
 * order: drop a target that is dead or switched off, rescan once the interval has passed, then
 * aim, so aiming uses this frame's choice. Scanning and aiming share only the target reference.
 * Distances and directions start from the weapon's owner when it has one, otherwise from this
 * object.
 */
#include "framework/weapons/AutoAim.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "framework/character/Character.h"
#include "framework/health/Health.h"
#include "framework/weapons/Weapon.h"

#include <algorithm>
#include <limits>

namespace framework {

REGISTER_COMPONENT(AutoAim);

void AutoAim::Configure(const Config& cfg) {
  cfg.AtLeast("ScanRadius", ScanRadius, 0.0f);
  cfg.AtLeast("ScanInterval", ScanInterval, 0.0f);
  cfg.Mask("TargetLayers", TargetLayers);
  cfg.Mask("ObstacleLayers", ObstacleLayers);
  cfg.Get("RequireLineOfFire", RequireLineOfFire);
  cfg.Get("LineOfFireOffset", LineOfFireOffset);
  cfg.Get("AimWeapon", AimWeapon);
}

void AutoAim::OnCreate() { _weapon = Get<Weapon>(); }

// Clearing the scan time makes the first Update after re-enabling scan at once. The aiming flag
// stays set, so that Update also turns the weapon back if it finds no target.
void AutoAim::OnDisable() {
  _target = nullptr;
  _nextScan = 0;
}

SceneObject* AutoAim::Shooter() const {
  Weapon* w = _weapon.Get();
  Character* c = w ? w->Owner() : nullptr;
  return c ? &c->Object() : nullptr;
}

Vec3 AutoAim::Origin() const {
  SceneObject* s = Shooter();
  return s ? s->GetTransform().Position() : GetTransform().Position();
}

SceneObject* AutoAim::Target() const {
  Health* h = _target.Get();
  return h ? &h->Object() : nullptr;
}

// Height is dropped before normalising, so a target straight above or below gives zero instead of
// a division by zero.
Vec3 AutoAim::AimDirection() const {
  SceneObject* t = Target();
  if (!t) return Vec3(0);
  Vec3 d = t->GetTransform().Position() - Origin();
  d.y = 0;
  float len = glm::length(d);
  return len > 1e-6f ? d / len : Vec3(0);
}

bool AutoAim::LineOfFireClear(const Vec3& targetPosition) const {
  if (!RequireLineOfFire) return true;
  const Vec3 from = Origin() + LineOfFireOffset;
  const Vec3 to = targetPosition + LineOfFireOffset;
  const float distance = glm::length(to - from);
  if (distance < 1e-4f) return true;
  RaycastHit hit;
  return !Physics::Raycast(from, (to - from) / distance, distance, hit, ObstacleLayers);
}

// Reach is measured to the position of the object holding the Health, not to its collider: with a
// radius of 6, a collider overlapping the sphere is still refused if that position is 6.3 away.
// The ray comes last because it costs the most.
bool AutoAim::IsValidTarget(const Health& h) const {
  if (h.Dead() || !h.IsActiveAndEnabled()) return false;
  if (!(TargetLayers & Layers::Bit(h.Object().Layer()))) return false;
  if (&h.Object() == Shooter()) return false;
  const Vec3 p = h.GetTransform().Position();
  if (glm::length(p - Origin()) > ScanRadius) return false;
  return LineOfFireClear(p);
}

void AutoAim::ScanNow() {
  // A valid target is kept even when another is nearer, which stops the aim flicking between two.
  if (Health* current = _target.Get(); current && IsValidTarget(*current)) return;
  _target = nullptr;
  const Vec3 origin = Origin();
  Health* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  // Only a nearer candidate is tested for a line of fire, so a crowd costs few rays. Two at the
  // very same distance are told apart by something of their own, not by the order they come in.
  auto consider = [&](Collider& c) {
    Health* h = c.Object().GetInParents<Health>();
    // Several colliders can lead to the same Health.
    if (!h || h == best) return;
    const float d = glm::length(h->GetTransform().Position() - origin);
    const bool nearer = d < bestDistance || (d == bestDistance && best && h->Handle().index < best->Handle().index);
    // A refused candidate leaves the best distance alone: with one blocked at 2 and one clear at
    // 4, the one at 4 wins.
    if (nearer && IsValidTarget(*h)) {
      best = h;
      bestDistance = d;
    }
  };
  Physics::OverlapSphereEach(origin, ScanRadius, TargetLayers, consider);
  _target = best;
}

void AutoAim::Update() {
  // A target that died or went away is dropped at once, not at the next scan.
  if (Health* h = _target.Get(); h && (h->Dead() || !h->IsActiveAndEnabled())) _target = nullptr;
  if (Time::GameTime() + 1e-6 >= _nextScan) {
    // Counted from now, so a long frame causes one scan, not a burst.
    _nextScan = Time::GameTime() + ScanInterval;
    ScanNow();
  }
  Aim();
}

void AutoAim::Aim() {
  if (!AimWeapon) return;
  Vec3 d = AimDirection();
  Weapon* w = _weapon.Get();
  Transform& t = w ? w->GetTransform() : GetTransform();
  if (glm::dot(d, d) > 0) {
    t.SetRotation(math::LookRotation(d));
    _aiming = true;
  } else if (_aiming) {
    // Back to pointing where the character faces.
    t.SetLocalRotation(math::Identity);
    // Resets the rotation once per lost target, not every frame.
    _aiming = false;
  }
}

} // namespace framework
