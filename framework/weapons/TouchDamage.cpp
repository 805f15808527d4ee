/*
 * Deals damage to a touched object's Health and remembers it in _hit, so that repeated touches do
 * no more until the list is cleared. Trigger callbacks and direct callers all go through
 * TryDamage, which asks CanDamage first. Enabling clears the list, so switching off and on starts
 * a new round of hits.
 */
#include "framework/weapons/TouchDamage.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Config.h"
#include "engine/scene/Registry.h"
#include "engine/scene/SceneObject.h"
#include "framework/feedback/EffectPlayer.h"
#include "framework/health/Health.h"

namespace framework {

REGISTER_COMPONENT(TouchDamage);

namespace {
constexpr size_t ExpectedTargetsPerUse = 16;
}

void TouchDamage::Configure(const Config& cfg) {
  cfg.Mask("TargetLayers", TargetLayers);
  cfg.Get("DamageCaused", DamageCaused);
  cfg.Get("Crit", Crit);
  cfg.GetRef("HitEffect", HitEffect);
}

void TouchDamage::OnCreate() { _hit.reserve(ExpectedTargetsPerUse); }

void TouchDamage::OnEnable() { _hit.clear(); }

void TouchDamage::OnTriggerEnter(Collider& other) { TryDamage(other.Object()); }

// A target already inside when the area switched on is hit on the first stay.
void TouchDamage::OnTriggerStay(Collider& other) { TryDamage(other.Object()); }

Health* TouchDamage::TargetHealth(SceneObject& target) const { return target.GetInParents<Health>(); }

bool TouchDamage::AlreadyHit(const Health* h) const {
  for (auto& r : _hit)
    if (r.Get() == h) return true;
  return false;
}

bool TouchDamage::CanDamage(SceneObject& target) const {
  // The touched object's own layer counts here, even when its Health sits on a parent.
  if (!(TargetLayers & Layers::Bit(target.Layer()))) return false;
  Health* h = TargetHealth(target);
  if (!h || h->Dead() || !h->IsActiveAndEnabled() || AlreadyHit(h)) return false;
  SceneObject* owner = _owner.Get();
  return !owner || &h->Object() != owner;
}

bool TouchDamage::TryDamage(SceneObject& target) {
  if (!CanDamage(target)) return false;
  Health* h = TargetHealth(target);
  // Recorded before the damage is dealt, so a touch raised while Damage runs already finds this
  // Health in the list.
  _hit.emplace_back(h);
  ++_hitCount;
  // Without an owner, the damage is credited to this object itself.
  SceneObject* instigator = _owner ? _owner.Get() : &Object();
  // Read before Damage, so the effect plays where the target was when hit.
  Vec3 where = target.GetTransform().Position();
  h->Damage(DamageCaused, instigator, Crit);
  if (EffectPlayer* e = HitEffect.Get()) e->Play(where);
  return true;
}

} // namespace framework
